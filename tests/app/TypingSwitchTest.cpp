// The typing switch on a stand-in window holding a real words field: the first text selected gets
// the words through the field's own handler, the run of typing stays open, and the close switch
// then closes the window.
#include "app/widgets/TypingSwitch.h"
#include "app/Session.h"
#include "editor/state/AppState.h"
#include "editor/state/SelectionState.h"
#include "fixtures/Builders.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "texts/inspector/TextWordsField.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(TypingSwitch, theFirstTextSelectedTakesTheWordsAsTypedAndTheWindowThenCloses)
{
    Session session;
    AppState &state = session.state();
    state.setDialogService(std::make_unique<ScriptedDialogService>());
    const Clip clip = make::text(0, 3, QStringLiteral("Your text"));
    state.adoptProject(make::project({make::track(TrackKind::text, {clip})}));
    QWidget window;
    auto *field = new TextWordsField(state, clip.id, QStringLiteral("Your text"));
    (new QVBoxLayout(&window))->addWidget(field);
    new TypingSwitch(window, state,
                     {{QStringLiteral("VISTREL_DEBUG_TYPE"), QStringLiteral("Typed words")},
                      {QStringLiteral("VISTREL_DEBUG_CLOSE"), QString()}});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    selectionState(state).selection.set(clip.id);
    const auto words = [&state] { return state.project().tracks.at(0).clips.at(0).text->text; };
    EXPECT_TRUE(QTest::qWaitFor([&] { return words() == QStringLiteral("Typed words"); }, 5000))
        << words().toStdString();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Typed words"));
    // Live edits and no step yet: the run of typing is still open.
    EXPECT_FALSE(state.undoManager().canUndo());
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); }, 5000));
}

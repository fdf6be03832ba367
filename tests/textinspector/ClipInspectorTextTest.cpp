// The clip inspector hands a selected text to the text inspector through its factory, and makes a
// new one for another text, so that a draft or focus never carries over.
#include "TextInspectorSession.h"
#include "fixtures/EditorFixture.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "texts/inspector/TextClipSections.h"

#include <QPointer>

namespace {

struct ClipInspectorText : EditorTestOf<TextInspectorSession>
{
    ClipInspectorSidebar pane {state,
                               [](AppState &state, const Clip &clip, const Track &track, QWidget *parent) {
                                   return new TextClipSections(state, clip, track, parent);
                               }};

    TextClipSections *shown() const { return qobject_cast<TextClipSections *>(pane.content()); }
};

TEST_F(ClipInspectorText, eachSelectedTextGetsAnInspectorOfItsOwn)
{
    const Clip first = make::text(0, 2, QStringLiteral("First"));
    const Clip second = make::text(2, 2, QStringLiteral("Second"));
    open(make::project({make::track(TrackKind::text, QStringLiteral("Titles"), {first, second})}));
    state.select(first.id);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->clipID(), first.id);
    const QPointer<TextClipSections> before = shown();
    // A change of the project updates the inspector in place.
    Project project = state.project();
    project.tracks[0].clips[0].text->text = QStringLiteral("First, renamed");
    commit(project);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(shown()->title(), QStringLiteral("First, renamed"));
    state.select(second.id);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->clipID(), second.id);
    EXPECT_NE(shown(), before.data());
    state.select(std::nullopt);
    EXPECT_EQ(pane.content(), nullptr);
}

} // namespace

// The project window's modal presentations on Qt's offscreen platform: each shows while its
// editor field asks for it and writes the field back however it closes; one shows at a time, in
// order; the questions' buttons do what they name. The editor state is a real one.
#include "app/widgets/window/ProjectPresentations.h"
#include "app/Session.h"
#include "app/widgets/window/ProjectWindow.h"
#include "editor/state/AlertState.h"
#include "editor/state/AppState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/SheetState.h"
#include "export/ExportState.h"
#include "fixtures/Builders.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleState.h"
#include "workspace/state/WorkspaceState.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The fixture joins one real state to one real window: a test sets a field of the state, and the
// window is expected to put up the matching dialog, which is then read back through
// presentations().shown(). Nothing is stubbed, so a dialog that closes is seen both in the window
// and in the field.
class PresentationsTest : public testing::Test
{
protected:
    PresentationsTest()
    {
        // The tracks are chosen for the subtitle question: one video with a clip, one without, and
        // two audio tracks whose names hold an ampersand and a line break. The range tests rely on
        // tracks[0] having a clip at index 0.
        state.commitEdit(
            make::project({make::track(TrackKind::video, QStringLiteral("Camera"), {make::clip(0, 2)}),
                           make::track(TrackKind::video, QStringLiteral("Empty")),
                           make::track(TrackKind::audio, QStringLiteral("Rock & Roll"), {make::clip(0, 1)}),
                           make::track(TrackKind::audio, QStringLiteral("Two\nlines"), {make::clip(1, 1)})}),
            QStringLiteral("Setup"), std::nullopt, false);
        window.show();
    }

    // Null while nothing shows. It is asked anew each time, because the dialog changes whenever
    // one closes and the next takes its place.
    QDialog *shown() const { return window.presentations().shown(); }

    // An empty name stands for no dialog, so a comparison fails with a readable message instead of
    // dereferencing null.
    QString shownName() const { return shown() ? shown()->objectName() : QString(); }

    // Waits for the presentation named `name`; any other showing fails the wait.
    bool showsNow(const QString &name) const
    {
        // The wait ends with the first visible dialog, whatever its name, and the name is compared
        // once after it. A dialog already up therefore answers at once, and a successor of the
        // same name can't be told from it here.
        return QTest::qWaitFor([&] { return shown() && shown()->isVisible(); }, 2000) && shownName() == name;
    }

    // The shown message box's button titles in the order they stand, left to right.
    QStringList buttonTitles() const
    {
        // Null when nothing shows or the dialog is no message box. The list is then empty, and the
        // comparison in the test fails instead of crashing.
        auto *box = qobject_cast<QMessageBox *>(shown());
        QList<QAbstractButton *> buttons = box ? box->buttons() : QList<QAbstractButton *> {};
        // buttons() promises no visual order, so the buttons are sorted by their left edge. mapTo
        // brings each edge into the box's coordinates, which keeps them comparable whatever widget
        // each button sits in.
        std::ranges::sort(buttons, {}, [box](QAbstractButton *b) { return b->mapTo(box, QPoint()).x(); });
        QStringList titles;
        for (QAbstractButton *button : buttons)
            titles << button->text();
        return titles;
    }

    // The title must match the button's text exactly, with an ampersand doubled as the button
    // holds it, as in "Show && Tell". A failed ASSERT or FAIL leaves only this helper; the calling
    // test goes on with its next line.
    void click(const QString &title) const
    {
        auto *box = qobject_cast<QMessageBox *>(shown());
        ASSERT_TRUE(box);
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == title) {
                // The click may close the box, so the function returns right after the pending
                // events have run and looks at no further button.
                button->click();
                QCoreApplication::processEvents();
                return;
            }
        }
        FAIL() << "no button " << title.toStdString();
    }

    // The order of these three counts: the state belongs to the session and the window is built on
    // the state. Destruction runs backwards, so the window goes while the state it refers to still
    // exists.
    Session session;
    AppState &state = session.state();
    ProjectWindow window {state};
};

// Each row is asked for twice, once ended by reject() and once by close(), since the two take
// different ways through a dialog. Asking again also shows that a field written back can raise its
// dialog a second time.
TEST_F(PresentationsTest, eachShowsWhileItsFieldAsksAndWritesItBackHoweverItCloses)
{
    struct Case
    {
        // Both the object name the dialog must have and the label of the row in a failure.
        const char *name;
        std::function<void(AppState &)> ask;
        // Reads the field back: true as long as the request still stands, so it must turn false
        // once the dialog has closed.
        std::function<bool(const AppState &)> asking;
    };
    // The range row needs the id of a clip that exists, because a request for a missing clip is
    // dropped without a dialog.
    const QUuid clip = state.project().tracks[0].clips[0].id;
    const Case cases[] = {
        {"SubtitleSourceQuestion", [](AppState &s) { subtitleState(s).subtitlePrompt.set(true); },
         [](const AppState &s) { return subtitleState(s).subtitlePrompt(); }},
        {"VoiceoverSheet", [](AppState &s) { recordingState(s).recordPrompt.set(true); },
         [](const AppState &s) { return recordingState(s).recordPrompt(); }},
        {"WorkspaceSheet", [](AppState &s) { workspaceState(s).workspacePanel.set(true); },
         [](const AppState &s) { return workspaceState(s).workspacePanel(); }},
        {"RangeSheet", [clip](AppState &s) { sheetState(s).rangeEditClip.set(clip); },
         [](const AppState &s) { return sheetState(s).rangeEditClip().has_value(); }},
        {"RecoveryQuestion", [](AppState &s) { sessionHistory(s).recoveryPending.set(true); },
         [](const AppState &s) { return sessionHistory(s).recoveryPending(); }},
        {"ErrorAlert",
         [](AppState &s) {
             // Message and action are two fields of one alert. The row counts as asking while
             // either is set, so closing has to clear both.
             s.errorMessage.set(QStringLiteral("Broken"));
             s.errorAction.set(ErrorAction {QStringLiteral("Retry"), [] { }});
         },
         [](const AppState &s) { return s.errorMessage() || s.errorAction(); }},
        {"ExportSheet", [](AppState &s) { exportState(s).exportOptions.set(CompositionBuilder::Output {}); },
         [](const AppState &s) { return exportState(s).exportOptions().has_value(); }},
        {"ExportDoneSheet", [](AppState &s) { exportState(s).exportDone.set(ExportDone {}); },
         [](const AppState &s) { return exportState(s).exportDone().has_value(); }},
    };
    // All rows share one state, so each must end with nothing showing. A dialog left over would
    // meet the next row's wait under the wrong name.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.ask(state);
        ASSERT_TRUE(showsNow(QString::fromUtf8(c.name)));
        // The two checks that follow run without waiting: the field must be written back and the
        // window must show nothing by the time reject() returns.
        shown()->reject();
        EXPECT_FALSE(c.asking(state));
        EXPECT_FALSE(shown());

        c.ask(state);
        ASSERT_TRUE(showsNow(QString::fromUtf8(c.name)));
        shown()->close();
        // The recovery question has no way out but its two answers.
        const bool answersOnly = qstrcmp(c.name, "RecoveryQuestion") == 0;
        // For the recovery question both sides are true, as it ignores the close button and keeps
        // its request. For the other rows both sides are false.
        EXPECT_EQ(c.asking(state), answersOnly) << "the close button writes back too";
        // The recovery question still stands here, and it has to be ended or the error alert of
        // the next row could not show.
        if (answersOnly)
            shown()->reject();
    }
}

TEST_F(PresentationsTest, aFieldClearedElsewhereClosesItsPresentationWithoutWritingOthers)
{
    workspaceState(state).workspacePanel.set(true);
    ASSERT_TRUE(showsNow(QStringLiteral("WorkspaceSheet")));
    // A QPointer turns null when the dialog is deleted, which a plain pointer would not tell.
    const QPointer<QDialog> sheet = shown();
    workspaceState(state).workspacePanel.set(false);
    EXPECT_FALSE(shown());
    // The window lets go of the dialog at once, but its deletion may need the event loop, so only
    // this part is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet; }, 60000));
}

// One alert is up while three more requests arrive. They were set as export, workspace, voiceover,
// yet the voiceover sheet comes first: the order is the window's own and not that of the requests.
TEST_F(PresentationsTest, fieldsSetTogetherShowOneAtATimeInOrderSkippingOnesClearedMeanwhile)
{
    state.errorMessage.set(QStringLiteral("Later"));
    ASSERT_TRUE(showsNow(QStringLiteral("ErrorAlert")));
    exportState(state).exportDone.set(ExportDone {});
    workspaceState(state).workspacePanel.set(true);
    recordingState(state).recordPrompt.set(true);
    EXPECT_EQ(shownName(), QStringLiteral("ErrorAlert")) << "what shows stays until it closes";
    shown()->reject();
    ASSERT_TRUE(showsNow(QStringLiteral("VoiceoverSheet")));
    // Cleared while it waits behind the voiceover sheet, this request must be passed over, so the
    // export sheet is the next to show.
    workspaceState(state).workspacePanel.set(false);
    shown()->reject();
    ASSERT_TRUE(showsNow(QStringLiteral("ExportDoneSheet")));
    EXPECT_FALSE(recordingState(state).recordPrompt());
}

TEST_F(PresentationsTest, theSubtitleQuestionListsTracksWithSoundAsTypedThenCancel)
{
    // The target is an id of no track. It only has to be set, so that Cancel can be seen to clear
    // it together with the prompt.
    subtitleState(state).subtitleReplaceTarget.set(QUuid::createUuid());
    subtitleState(state).subtitlePrompt.set(true);
    ASSERT_TRUE(showsNow(QStringLiteral("SubtitleSourceQuestion")));
    // "Empty" is missing because it has no clips. Qt reads a single ampersand in a button's text
    // as the mark of a shortcut key, so "Rock & Roll" has to be doubled to appear as typed, and
    // the line break in "Two\nlines" becomes a space.
    EXPECT_EQ(buttonTitles(),
              (QStringList {QStringLiteral("Camera"), QStringLiteral("Rock && Roll"),
                            QStringLiteral("Two lines"), QStringLiteral("Cancel")}));
    click(QStringLiteral("Cancel"));
    EXPECT_FALSE(subtitleState(state).subtitleReplaceTarget());
    EXPECT_FALSE(subtitleState(state).subtitlePrompt());
}

TEST_F(PresentationsTest, theErrorAlertRunsItsActionOnlyThroughItsButton)
{
    int runs = 0;
    // Both fields are set afresh on every call, since closing the alert clears both. The action
    // only counts its runs.
    const auto raise = [&] {
        state.errorMessage.set(QStringLiteral("<b>Disk</b> full"));
        state.errorAction.set(ErrorAction {QStringLiteral("Show & Tell"), [&runs] { ++runs; }});
    };
    raise();
    ASSERT_TRUE(showsNow(QStringLiteral("ErrorAlert")));
    auto *box = qobject_cast<QMessageBox *>(shown());
    EXPECT_EQ(box->text(), QStringLiteral("<b>Disk</b> full"));
    // As plain text the angle brackets appear as written. Qt's automatic format would take the
    // message for markup and show "Disk" in bold.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(buttonTitles(), (QStringList {QStringLiteral("Show && Tell"), QStringLiteral("OK")}));
    click(QStringLiteral("OK"));
    // The other way out leaves the count at 0, so merely closing the alert never stands in for the
    // action.
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(state.errorMessage() || state.errorAction());

    raise();
    ASSERT_TRUE(showsNow(QStringLiteral("ErrorAlert")));
    click(QStringLiteral("Show && Tell"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(state.errorMessage() || state.errorAction());

    // Only the message is set this time. The action that ran before must not come back as a
    // button.
    state.errorMessage.set(QStringLiteral("Plain"));
    ASSERT_TRUE(showsNow(QStringLiteral("ErrorAlert")));
    EXPECT_EQ(buttonTitles(), QStringList {QStringLiteral("OK")}) << "no action is inherited";
    // Set while the alert still stands: the new text has to replace the old one without anybody
    // closing it first.
    state.errorMessage.set(QStringLiteral("Newer"));
    ASSERT_TRUE(showsNow(QStringLiteral("ErrorAlert")));
    EXPECT_EQ(qobject_cast<QMessageBox *>(shown())->text(), QStringLiteral("Newer"));
    // Clearing the message takes the alert down, just as pressing its button does.
    state.errorMessage.set(std::nullopt);
    EXPECT_FALSE(shown());
}

TEST_F(PresentationsTest, theErrorAlertIsASheetWithOneTitleAndAProminentOK)
{
    state.errorMessage.set(QStringLiteral("Disk full"));
    state.errorAction.set(ErrorAction {QStringLiteral("Retry"), [] { }});
    ASSERT_TRUE(showsNow(QStringLiteral("ErrorAlert")));
    auto *box = qobject_cast<QMessageBox *>(shown());
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::FramelessWindowHint)) << "no title bar repeats the heading";
    // The window keeps its title although the frameless sheet draws no title bar.
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Vistrel"));
    // The labels are searched through the whole box, and hidden or empty ones are left out, so the
    // list holds what a person can read. The message must be in it exactly once, not again as a
    // heading.
    QStringList visibleTexts;
    for (const QLabel *label : box->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            visibleTexts << label->text();
    EXPECT_EQ(visibleTexts.count(QStringLiteral("Disk full")), 1) << visibleTexts.join(u'|').toStdString();
    EXPECT_FALSE(visibleTexts.contains(QStringLiteral("Vistrel"))) << "the product's name heads nothing";

    // An ASSERT, as the lines after it dereference the default button.
    ASSERT_TRUE(box->defaultButton());
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("OK"));
    // The default button alone is prominent. The action's button is bordered even though it stands
    // first.
    for (QAbstractButton *button : box->buttons())
        EXPECT_EQ(kit::buttonRole(*button),
                  button == box->defaultButton() ? kit::ButtonRole::prominent : kit::ButtonRole::bordered)
            << button->text().toStdString();
    click(QStringLiteral("OK"));
}

// What stands where, by what the refusal brings: a heading naming what failed stands above the
// sentence, with the library's words last as a paragraph of their own; without one, the first
// sentence, which says what failed, is the heading, what to do stands under it and the library's
// words last; the product's name heads none. Each alert takes none of the previous one's parts,
// and closing it clears them all.
TEST_F(PresentationsTest, theErrorAlertPutsEachPartOfARefusalInItsPlace)
{
    // The file name holds a full stop inside the sentence. The unnamed row expects the whole
    // sentence as its title, so the stop in "Harbour.mp4" must not count as its end.
    const QString notMedia = QStringLiteral("Harbour.mp4 is not a supported video, image, or audio file.");
    const QString libraryWords = QStringLiteral("Invalid data found when processing input.");
    // An empty heading selects the overload of showRefusal that takes none; title and body are
    // what the alert must then show.
    struct Row
    {
        const char *name;
        QString heading;
        Error refusal;
        QString title;
        QString body;
    };
    // Without a heading the text is split after its first sentence. The folder “/media/Card. Two”
    // holds a stop and a space inside its quotation marks, and the split must still come after
    // "Read-only file system.", which leaves "Choose another folder." for the body. Advice and
    // library words are joined by an empty line.
    const Row rows[] = {
        {"named, with the library's words", QStringLiteral("Could not import Harbour.mp4"),
         Error {notMedia, libraryWords}, QStringLiteral("Could not import Harbour.mp4"),
         notMedia + QStringLiteral("\n\n") + libraryWords},
        {"named, the sentence alone", QStringLiteral("Could not import Gone.mp4"),
         Error {QStringLiteral("Could not open Gone.mp4: No such file or directory.")},
         QStringLiteral("Could not import Gone.mp4"),
         QStringLiteral("Could not open Gone.mp4: No such file or directory.")},
        {"unnamed, with the library's words", QString(), Error {notMedia, libraryWords}, notMedia,
         libraryWords},
        {"unnamed, the sentence alone", QString(), Error {QStringLiteral("Disk full")},
         QStringLiteral("Disk full"), QString()},
        {"unnamed, what failed and what to do", QString(),
         Error {QStringLiteral("Could not write to the folder “/media/Card. Two”: Read-only file system. "
                               "Choose another folder.")},
         QStringLiteral("Could not write to the folder “/media/Card. Two”: Read-only file system."),
         QStringLiteral("Choose another folder.")},
        {"unnamed, what to do and the library's words", QString(),
         Error {QStringLiteral("Could not write trip.mp4. Try again in another folder."), libraryWords},
         QStringLiteral("Could not write trip.mp4."),
         QStringLiteral("Try again in another folder.\n\n") + libraryWords},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.heading.isEmpty())
            showRefusal(state, row.refusal);
        else
            showRefusal(state, row.heading, row.refusal);
        ASSERT_TRUE(showsNow(QStringLiteral("ErrorAlert")));
        auto *box = qobject_cast<QMessageBox *>(shown());
        EXPECT_EQ(box->text(), row.title);
        EXPECT_EQ(box->informativeText(), row.body);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Vistrel")) << "the task list still names the program";
        click(QStringLiteral("OK"));
        EXPECT_FALSE(alertState(state).errorMessage());
        EXPECT_EQ(alertState(state).errorHeading(), QString());
        EXPECT_EQ(alertState(state).errorDetail(), QString());
    }

    // A refusal raised over one still shown replaces all of it, its heading too.
    showRefusal(state, QStringLiteral("Could not import Harbour.mp4"), Error {notMedia, libraryWords});
    ASSERT_TRUE(showsNow(QStringLiteral("ErrorAlert")));
    showRefusal(state, Error {QStringLiteral("Disk full")});
    // showsNow would be content with the first alert, as both carry the same name, so the wait is
    // for the new text.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *box = qobject_cast<QMessageBox *>(shown());
            return box && box->isVisible() && box->text() == QStringLiteral("Disk full");
        },
        60000));
    // The first refusal filled the body with a sentence and the library's words; the second brings
    // none, so the body must be empty.
    EXPECT_EQ(qobject_cast<QMessageBox *>(shown())->informativeText(), QString());
    click(QStringLiteral("OK"));
}

TEST_F(PresentationsTest, restoreAndDiscardBothEndTheRecoveryQuestion)
{
    // Discard first: a restore with no copy to open reports so later, through the error alert.
    for (const QString &answer : {QStringLiteral("Discard"), QStringLiteral("Restore")}) {
        // Each answer needs the question raised anew, since the answer before it has cleared the
        // field.
        sessionHistory(state).recoveryPending.set(true);
        ASSERT_TRUE(showsNow(QStringLiteral("RecoveryQuestion")));
        EXPECT_EQ(buttonTitles(), (QStringList {QStringLiteral("Restore"), QStringLiteral("Discard")}));
        // Discard is marked destructive because it gives up the unsaved work, and Restore is the
        // prominent choice.
        for (QAbstractButton *button : qobject_cast<QMessageBox *>(shown())->buttons())
            EXPECT_EQ(kit::buttonRole(*button),
                      button->text() == QStringLiteral("Restore") ? kit::ButtonRole::prominent
                                                                  : kit::ButtonRole::destructive);
        click(answer);
        EXPECT_FALSE(sessionHistory(state).recoveryPending()) << answer.toStdString();
    }
    // The failed restore reports after the click has returned. Waiting for its alert keeps the
    // state alive until that work is over.
    EXPECT_TRUE(showsNow(QStringLiteral("ErrorAlert"))) << "the restore has ended";
}

TEST_F(PresentationsTest, theProgressSheetStaysUntilTheExportEnds)
{
    exportState(state).exportProgress.set(0.25);
    ASSERT_TRUE(showsNow(QStringLiteral("ExportProgressSheet")));
    // The pointer is kept so that the later comparison also notices a sheet that was closed and
    // made anew.
    QDialog *sheet = shown();
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Exporting"));
    auto *bar = sheet->findChild<QProgressBar *>();
    auto *percent = sheet->findChild<QLabel *>(QStringLiteral("percent"));
    ASSERT_TRUE(percent);
    // Value and maximum are compared as a ratio, so the bar's scale doesn't matter: 25 of 100 and
    // 250 of 1000 both give 0.25. Quarters and halves are exact as doubles, which allows a plain
    // equality.
    EXPECT_EQ(double(bar->value()) / bar->maximum(), 0.25);
    EXPECT_EQ(percent->text(), QStringLiteral("25%"));
    // The bar and the label found before are read again, so the sheet has to update in place.
    exportState(state).exportProgress.set(0.5);
    EXPECT_EQ(double(bar->value()) / bar->maximum(), 0.5);
    EXPECT_EQ(percent->text(), QStringLiteral("50%"));
    // Escape, the close button and a click on whatever buttons the sheet has are tried in turn,
    // and none may take it down while the export runs.
    QTest::keyClick(sheet, Qt::Key_Escape);
    sheet->close();
    for (QAbstractButton *cancel : sheet->findChildren<QAbstractButton *>())
        cancel->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), sheet);
    EXPECT_TRUE(sheet->isVisible());
    // An empty progress is the end of the export and the one thing here that closes the sheet.
    exportState(state).exportProgress.set(std::nullopt);
    EXPECT_FALSE(shown());
}

TEST_F(PresentationsTest, aRangeSheetNeedsItsClipToOpenButOutlivesIt)
{
    // A fresh id matches no clip. The events are run before the check so that a sheet put up late
    // would be noticed.
    sheetState(state).rangeEditClip.set(QUuid::createUuid());
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(sheetState(state).rangeEditClip()) << "a request for a missing clip is dropped";

    sheetState(state).rangeEditClip.set(state.project().tracks[0].clips[0].id);
    ASSERT_TRUE(showsNow(QStringLiteral("RangeSheet")));
    const QPointer<QDialog> sheet = shown();
    // The edit is made on a copy and committed, which removes the clip the open sheet was asked
    // for while its track stays.
    Project next = state.project();
    next.tracks[0].clips.clear();
    state.commitEdit(next, QStringLiteral("Delete"), std::nullopt, false);
    EXPECT_EQ(shown(), sheet) << "the sheet stays, with its title and buttons";
    // This request waits its turn: the window looks at its fields again and must keep the open
    // sheet, although its clip is gone by now.
    exportState(state).exportDone.set(ExportDone {});
    EXPECT_EQ(shown(), sheet) << "another field's change leaves it";
    sheet->reject();
    EXPECT_FALSE(sheetState(state).rangeEditClip());
}

} // namespace

// What the project window presents over itself: the range sheet of a movie and of a sound, the
// Video sheet with its media list, the voiceover prompt with its list of inputs open and its
// count-in, the subtitle source question, the export sheet (at 60 fps too), its save panel, the
// export's progress and its end, an export onto a read-only disk, and each kind of alert (a refused
// import, the transcription's error with "Sign In…", and a question with a destructive button).
#include "SceneTest.h"
#include "Scenes.h"
#include "app/widgets/window/ProjectWindow.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/SheetState.h"
#include "export/ExportCommands.h"
#include "export/ExportState.h"
#include "fixtures/SmallDisk.h"
#include "kit/widgets/controls/SegmentedPicker.h"
#include "kit/widgets/popups/PopUpList.h"
#include "kit/widgets/popups/PopUpRows.h"
#include "kit/widgets/sheets/PromptBox.h"
#include "media/ImportCommands.h"
#include "model/project/TimelineTolerances.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleCommands.h"
#include "subtitles/SubtitleState.h"
#include "viewer/AudioInputs.h"
#include "viewer/InputMonitor.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/media/WorkspaceSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using SheetScenes = SceneTest;

// Presses the export sheet's Export… and gives the save panel it opens.
QFileDialog *savePanelOf(QDialog &sheet)
{
    QPushButton *confirm = nullptr;
    for (QPushButton *button : sheet.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Export…"))
            confirm = button;
    }
    if (!confirm)
        return nullptr;
    QSet<QWidget *> before = screens::shownWindows();
    before.remove(&sheet);
    confirm->click();
    return qobject_cast<QFileDialog *>(screens::newWindow(before, QFileDialog::staticMetaObject));
}

TEST_F(SheetScenes, rangeSheetVoiceoverAndSubtitleQuestion)
{
    ProjectWindow &window = studio->editedVideo();
    sheetState(state()).rangeEditClip.set(studio->movie());
    QDialog *sheet = presented();
    ASSERT_TRUE(sheet) << "No range sheet";
    screens::shoot(QStringLiteral("range-sheet"), *sheet);
    studio->clearScreen();

    // The prompt, once its meter hears the test tone. It offers every input a take can use, the
    // tone among them, after the system default, whose row names the input it stands for.
    recordingState(state()).recordPrompt.set(true);
    sheet = presented();
    ASSERT_TRUE(sheet) << "No voiceover prompt";
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputMonitor(state()).level() > 0; }, 30000))
        << "The prompt's meter hears nothing";
    auto *microphones = sheet->findChild<kit::PopUpList *>(QStringLiteral("Microphone"));
    ASSERT_TRUE(microphones) << "The microphones are not a pop-up list of the kit";
    QStringList offered;
    for (int row = 0; row < microphones->count(); ++row)
        offered << microphones->itemText(row);
    QStringList usable {QStringLiteral("System default")};
    for (const AudioInputDevice &input : AudioInputs::list())
        usable << input.name;
    EXPECT_EQ(offered, usable);
    EXPECT_EQ(microphones->itemData(0, kit::popUpSubtitleRole).toString(), voiceoverDeviceName(state()));
    screens::shoot(QStringLiteral("voiceover-prompt"), *sheet);
    EXPECT_TRUE(screens::shootPopup(
        QStringLiteral("voiceover-prompt-inputs"), [&] { microphones->showPopup(); }, sheet));
    studio->clearScreen();

    // The count-in held on its "3" by a step longer than any run; then a take under way, after a
    // count-in of a moment, until the level meter has heard the test tone.
    const std::chrono::milliseconds step = recordingState(state()).countdownStep;
    recordingState(state()).countdownStep = std::chrono::hours(1);
    startRecording(state(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordingState(state()).countdown() == 3; }, 30000))
        << "No count-in";
    screens::shoot(QStringLiteral("voiceover-count-in"), window);
    cancelCountdown(state());
    recordingState(state()).countdownStep = std::chrono::milliseconds(1);
    const QUuid voiceover = state().project().audioTracks().last().id;
    startRecording(state(), voiceover);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return recordingState(state()).recordingStart() && recordingState(state()).recordingLevel() > 0;
        },
        30000))
        << "No take: " << qPrintable(state().errorMessage().value_or(QString()));
    screens::shoot(QStringLiteral("voiceover-recording"), window);
    // A take shorter than the shortest piece is not placed. The picture's time says nothing of the
    // take's length (the input may lag behind on a loaded machine), its 20 ms peaks do: each is
    // sent once its sound is in the file.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return recordingState(state()).recordingPeaks().size() * 0.02 > kShortestPiece; }, 30000))
        << "The take stays shorter than a piece";
    stopRecording(state());
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().project().track(voiceover)->clips.size() == 1; }, 30000))
        << "The take was not placed: " << qPrintable(state().errorMessage().value_or(QString()));
    recordingState(state()).countdownStep = step;
    state().undo();
    state().undo();

    subtitleState(state()).subtitlePrompt.set(true);
    sheet = presented();
    ASSERT_TRUE(sheet) << "No subtitle question";
    screens::shoot(QStringLiteral("subtitle-question"), *sheet);
    studio->clearScreen();
}

TEST_F(SheetScenes, rangeSheetOfASoundAndTheVideoSheet)
{
    studio->everyTrackVideo();
    sheetState(state()).rangeEditClip.set(studio->recap().musicClip);
    QDialog *sheet = presented();
    ASSERT_TRUE(sheet) << "No range sheet";
    screens::shoot(QStringLiteral("range-sheet-sound"), *sheet);
    studio->clearScreen();

    // The Video sheet, then with its list of the media the video uses.
    studio->editedVideo();
    workspaceState(state()).workspacePanel.set(true);
    auto *video = qobject_cast<WorkspaceSheet *>(presented());
    ASSERT_TRUE(video) << "No Video sheet";
    screens::shoot(QStringLiteral("video-sheet"), *video);
    video->mediaToggle()->click();
    screens::shoot(QStringLiteral("video-sheet-media"), *video);
    studio->clearScreen();
}

// The count-in over a video of nothing yet, where the empty state's words and buttons are.
TEST_F(SheetScenes, countInOverAnEmptyVideo)
{
    ProjectWindow &window = studio->emptyVideo();
    const std::chrono::milliseconds step = recordingState(state()).countdownStep;
    recordingState(state()).countdownStep = std::chrono::hours(1);
    startRecording(state(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordingState(state()).countdown() == 3; }, 30000))
        << "No count-in";
    screens::shoot(QStringLiteral("voiceover-count-in-empty"), window);
    cancelCountdown(state());
    recordingState(state()).countdownStep = step;
    state().undo();
}

TEST_F(SheetScenes, exportFromItsSheetThroughTheSavePanelToItsEnd)
{
    studio->editedVideo();
    ASSERT_TRUE(exportPanel(state()));
    QDialog *sheet = presented();
    ASSERT_TRUE(sheet) << "No export sheet";
    screens::shoot(QStringLiteral("export-sheet"), *sheet);
    // At 60 the frame rate's footer takes a second line.
    auto *rates = sheet->findChildren<SegmentedPicker *>().at(1);
    rates->segment(60)->click();
    screens::shoot(QStringLiteral("export-sheet-60-fps"), *sheet);
    rates->segment(30)->click();

    QFileDialog *panel = savePanelOf(*sheet);
    ASSERT_TRUE(panel) << "No save panel";
    screens::shoot(QStringLiteral("export-save-panel"), *panel);

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("Lisbon Trip.mp4"));
    panel->selectFile(path);
    // What the panel's Save button does.
    static_cast<QDialog *>(panel)->accept();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return exportState(state()).exportProgress().value_or(0) > 0.05; }, 120000))
        << "The export did not start";
    sheet = presented();
    ASSERT_TRUE(sheet) << "No progress sheet";
    screens::shoot(QStringLiteral("export-progress"), *sheet);
    // The progress sheet stays until the export's progress is cleared, which may come after its
    // end is known.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return exportState(state()).exportDone() && !exportState(state()).exportProgress(); }, 600000))
        << "The export did not end: " << qPrintable(state().errorMessage().value_or(QString()));
    sheet = presented();
    ASSERT_TRUE(sheet) << "No export-done sheet";
    screens::shoot(QStringLiteral("export-done"), *sheet);
    const QString written = exportState(state()).exportDone()->url.toLocalFile();
    EXPECT_TRUE(written.startsWith(out.path()) && QFile::exists(written)) << qPrintable(written);
    studio->clearScreen();
}

// An export onto a disk that takes no writing: the alert's heading names the folder and the
// reason, and under it stands what to do.
TEST_F(SheetScenes, anExportOntoAReadOnlyDiskNamesTheFolderAndWhatToDo)
{
    studio->editedVideo();
    QTemporaryDir folder;
    const QString disk = folder.filePath(QStringLiteral("Card"));
    SmallDisk card(disk);
    if (!card.refusal().isEmpty())
        GTEST_SKIP() << qPrintable(card.refusal());
    card.makeReadOnly();
    ASSERT_TRUE(exportPanel(state()));
    QDialog *sheet = presented();
    ASSERT_TRUE(sheet) << "No export sheet";
    QFileDialog *panel = savePanelOf(*sheet);
    ASSERT_TRUE(panel) << "No save panel";
    panel->selectFile(QDir(disk).filePath(QStringLiteral("Lisbon Trip.mp4")));
    static_cast<QDialog *>(panel)->accept();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().errorMessage().has_value(); }, 120000))
        << "The export onto a read-only disk said nothing";
    auto *alert = qobject_cast<QMessageBox *>(presented());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(),
              QStringLiteral("Could not write to the folder “%1”: Read-only file system.").arg(disk));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("Choose another folder."));
    screens::shoot(QStringLiteral("alert-export-read-only"), *alert);
    studio->clearScreen();
}

TEST_F(SheetScenes, eachKindOfAlert)
{
    studio->editedVideo();
    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("Harbour.mp4"));
    QFile(broken).open(QIODevice::WriteOnly);
    const Project before = state().project();
    importFiles(state(), {QUrl::fromLocalFile(broken)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().errorMessage().has_value(); }, 30000))
        << "A file that is not a movie was taken without a word";
    QDialog *alert = presented();
    ASSERT_TRUE(alert);
    // The file named above the importer's sentence, the library's words last.
    auto *box = qobject_cast<QMessageBox *>(alert);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Could not import Harbour.mp4"));
    EXPECT_EQ(box->informativeText(),
              QStringLiteral("Harbour.mp4 is not a supported video, image, or audio "
                             "file.\n\nInvalid data found when processing input."));
    screens::shoot(QStringLiteral("alert-import-refused"), *alert);
    studio->clearScreen();
    ASSERT_EQ(state().project(), before);

    // Subtitles made again without an account.
    startSubtitles(state(), state().project().videoTracks().first().id, studio->subtitles());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state().errorAction() && state().errorAction()->title == QStringLiteral("Sign In…"); },
        30000))
        << "No sign-in alert: " << qPrintable(state().errorMessage().value_or(QString()));
    alert = presented();
    ASSERT_TRUE(alert);
    screens::shoot(QStringLiteral("alert-transcription-sign-in"), *alert);
    studio->clearScreen();

    // The recovery question's Discard.
    sessionHistory(state()).recoveryPending.set(true);
    alert = presented();
    ASSERT_TRUE(alert);
    screens::shoot(QStringLiteral("alert-question-destructive"), *alert);
    studio->clearScreen();

    // A text prompt: the text inspector's Save… asks for the favourite's name.
    ProjectWindow &window = studio->editedVideo();
    state().select(studio->text());
    QAbstractButton *save = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
                if (button->isVisible() && button->text() == QStringLiteral("Save…"))
                    save = button;
            }
            return save != nullptr;
        },
        10000))
        << "The text inspector shows no Save…";
    save->click();
    kit::PromptBox *prompt = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget *shown : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<kit::PromptBox *>(shown); box && box->isVisible())
                    prompt = box;
            }
            return prompt != nullptr;
        },
        10000))
        << "No prompt for the favourite's name";
    screens::shoot(QStringLiteral("prompt-save-favorite"), *prompt);
    prompt->reject();
    studio->clearScreen();
}

} // namespace

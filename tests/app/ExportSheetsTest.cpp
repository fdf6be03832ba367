// The export sheet and the export done sheet on Qt's offscreen platform over a real editor state:
// titles, notes and footers for each kind of export, the sizes on every canvas, lengths, the
// dynamic range with and without HDR footage, Escape and Return; the done sheet's texts, its
// thumbnail box and its actions through a desktop the test watches.
#include "app/Session.h"
#include "app/widgets/export/ExportDoneSheet.h"
#include "app/widgets/export/ExportSheet.h"
#include "editor/state/AppState.h"
#include "export/ExportState.h"
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "fixtures/MediaFixtures.h"
#include "kit/widgets/controls/SegmentedPicker.h"
#include "kit/widgets/text/ElidedText.h"
#include "media/AssetServices.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "render/media/AssetStore.h"
#include "workspace/folder/ShownPaths.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every label's text, in the order they were made, skipping the hidden ones.
QStringList shownTexts(const QWidget &sheet)
{
    QStringList texts;
    for (const QLabel *label : sheet.findChildren<QLabel *>()) {
        // isVisibleTo() tells whether the label would show if the sheet did, so this also works
        // for the tests that leave their sheet unshown.
        if (label->isVisibleTo(&sheet) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

// Finds the first button, at any depth, whose text matches exactly; null when there is none. The
// "…" of "Export…" is one character and has to be passed as such.
QAbstractButton *button(const QWidget &sheet, const QString &text)
{
    for (QAbstractButton *candidate : sheet.findChildren<QAbstractButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// A default button is filled with the accent, a colour; the others stay grey.
bool filledWithColour(QAbstractButton *button)
{
    // Samples a point near the left edge at half height, beside the caption instead of on it.
    // Greys have a saturation close to 0, so 0.5 parts them from the accent without naming its
    // exact colour.
    const QImage image = button->grab().toImage();
    return image.pixelColor(4, image.height() / 2).hsvSaturationF() > 0.5;
}

// Prepares what an export sheet reads: a project with one clip of 61 seconds, export options at
// their defaults, and a dialog service that records what it is asked. Each test makes its own
// sheet over this state and then changes the state or clicks, so the sheet has to follow while it
// exists.
class ExportSheetTest : public testing::Test
{
protected:
    ExportSheetTest()
    {
        open(make::project({make::track(TrackKind::video, QStringLiteral("Camera"), {make::clip(0, 61)})}));
        exportState(state).exportOptions.set(CompositionBuilder::Output {});
        auto dialogs = std::make_unique<ScriptedDialogService>();
        // Taken before the move: the state owns the service from then on, and this pointer is how
        // a test sees what was asked.
        scripted = dialogs.get();
        state.setDialogService(std::move(dialogs));
        window.resize(500, 600);
        window.show();
    }

    void open(const Project &project)
    {
        state.commitEdit(project, QStringLiteral("Setup"), std::nullopt, false);
    }

    // The range begins at 2 and not at 0, so a sheet that showed the end instead of the length
    // would fail: a length of 5 covers 2 to 7 and must read "0:05 long".
    ExportClipRequest request(double length, bool audioOnly) const
    {
        return {QUuid::createUuid(), QStringLiteral("Interview take 3"), 2, 2 + length, audioOnly};
    }

    // The order of these members matters. The state reference needs the session made before it,
    // and the window, declared last, is destroyed first, taking its child sheets with it while the
    // state they refer to still exists.
    Session session;
    AppState &state = session.state();
    ScriptedDialogService *scripted = nullptr;
    QWidget window;
};

} // namespace

TEST_F(ExportSheetTest, titleNotesAndRowsFollowTheKindOfExport)
{
    struct Case
    {
        const char *name;
        std::optional<ExportClipRequest> clip;
        QStringList texts;
    };
    // The rows both video cases share. An audio export has none of them, just its note and its
    // length.
    const QStringList rows {
        QStringLiteral("Resolution"),    QStringLiteral("1080 × 1920 · 9:16"),
        QStringLiteral("Frame rate"),    QStringLiteral("Frames per second"),
        QStringLiteral("Dynamic range"), QStringLiteral("No HDR footage in this project")};
    const Case cases[] = {
        {"whole video", std::nullopt,
         QStringList {QStringLiteral("Export")} + rows + QStringList {"1:01 long"}},
        {"video clip", request(5, false),
         QStringList {QStringLiteral("Export clip"), QStringLiteral("Interview take 3")} + rows
             + QStringList {"0:05 long"}},
        {"audio clip",
         request(12, true),
         {QStringLiteral("Export audio"), QStringLiteral("Interview take 3"),
          QStringLiteral("AAC in an M4A file, with the clip's own level applied."),
          QStringLiteral("0:12 long")}},
    };
    // One sheet serves all the cases, so its texts must change with exportClip. The whole lists
    // are compared: a wrong order or a label left over from the case before fails as well.
    ExportSheet sheet(state, &window);
    for (const Case &c : cases) {
        exportState(state).exportClip.set(c.clip);
        EXPECT_EQ(shownTexts(sheet), c.texts) << c.name;
    }
}

TEST_F(ExportSheetTest, resolutionFooterNamesTheSizeOnTheCanvas)
{
    struct Case
    {
        AspectPreset aspect;
        ExportResolution resolution;
        const char *footer;
    };
    ExportSheet sheet(state, &window);
    // The resolution sets the shorter side and the canvas gives the other: qhd on 4:5 is 1440 wide
    // and 1440 × 5 / 4 = 1800 high, while hd on 16:9 is 1080 high and 1080 × 16 / 9 = 1920 wide.
    for (const Case &c : {Case {AspectPreset::square, ExportResolution::uhd, "2160 × 2160 · 1:1"},
                          Case {AspectPreset::fourFive, ExportResolution::qhd, "1440 × 1800 · 4:5"},
                          Case {AspectPreset::landscape, ExportResolution::hd, "1920 × 1080 · 16:9"}}) {
        Project project = state.project();
        project.aspect = c.aspect;
        open(project);
        exportState(state).exportResolution.set(c.resolution);
        EXPECT_TRUE(shownTexts(sheet).contains(QString::fromUtf8(c.footer))) << c.footer;
    }
    // Choosing a segment writes the editor's resolution.
    auto *picker = sheet.findChildren<SegmentedPicker *>().at(0);
    // Segments are looked up by their value, here the enumerator's number, not by their position.
    picker->segment(static_cast<int>(ExportResolution::qhd))->click();
    EXPECT_EQ(exportState(state).exportResolution(), ExportResolution::qhd);
}

TEST_F(ExportSheetTest, lengthIsCutToWholeSecondsAndNeverNegative)
{
    struct Case
    {
        double length;
        const char *text;
    };
    ExportSheet sheet(state, &window);
    // 59.9 stays at 0:59 instead of rounding up to 1:00. Minutes do not turn into hours: 3725 = 62
    // × 60 + 5 gives 62:05. A length of -3, a range that ends before it starts, is held at zero.
    for (const Case &c : {Case {59.9, "0:59 long"}, Case {61, "1:01 long"}, Case {3725, "62:05 long"},
                          Case {0.4, "0:00 long"}, Case {-3, "0:00 long"}}) {
        exportState(state).exportClip.set(request(c.length, false));
        EXPECT_TRUE(shownTexts(sheet).contains(QString::fromUtf8(c.text))) << c.length;
    }
}

TEST_F(ExportSheetTest, frameRateWritesTheOptionsAndSixtyGetsTheLongFooter)
{
    ExportSheet sheet(state, &window);
    // The pickers are found in the order the sheet holds them: 0 is the resolution, 1 the frame
    // rate, 2 the dynamic range. A new picker in between would shift these numbers in several
    // tests.
    auto *rates = sheet.findChildren<SegmentedPicker *>().at(1);
    const QString longFooter
        = QStringLiteral("Frames per second. 60 only adds frames when the footage was shot at 60.");
    rates->segment(60)->click();
    EXPECT_EQ(exportState(state).exportOptions()->frameRate, 60);
    EXPECT_TRUE(shownTexts(sheet).contains(longFooter));
    // Going back to 24 must also bring the short footer back.
    rates->segment(24)->click();
    EXPECT_EQ(exportState(state).exportOptions()->frameRate, 24);
    EXPECT_TRUE(shownTexts(sheet).contains(QStringLiteral("Frames per second")));

    // Options cleared while the sheet shows (it is closing): 30 and Normal.
    rates->segment(60)->click();
    // The picker falls back to 30 though 60 was clicked last, and the footer follows it.
    exportState(state).exportOptions.set(std::nullopt);
    EXPECT_EQ(rates->current(), 30);
    EXPECT_FALSE(shownTexts(sheet).contains(longFooter));
    // A click that arrives without options must not create them again, since empty options are how
    // the state says that no export is being set up.
    rates->segment(60)->click();
    EXPECT_EQ(exportState(state).exportOptions(), std::nullopt);
}

// 60 gives the frame rate a footer of two lines while the sheet shows: the sheet grows to hold them
// whole instead of cutting the second.
TEST_F(ExportSheetTest, aFooterThatWrapsShowsWholeOnTheShownSheet)
{
    ExportSheet sheet(state, &window);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.findChildren<SegmentedPicker *>().at(1)->segment(60)->click();
    QLabel *footer = nullptr;
    // Found by the end of its text, as just the long footer for 60 closes with these words.
    for (QLabel *label : sheet.findChildren<QLabel *>()) {
        if (label->text().endsWith(QStringLiteral("shot at 60.")))
            footer = label;
    }
    ASSERT_TRUE(footer);
    // Two things can cut the text: a label lower than its wrapped lines need at its present width,
    // or a label that reaches past the sheet's edge. The label's rectangle is therefore moved into
    // the sheet's coordinates before the second check.
    const auto whole = [&] {
        const QRect shown(footer->mapTo(&sheet, QPoint(0, 0)), footer->size());
        return footer->height() >= footer->heightForWidth(footer->width()) && sheet.rect().contains(shown);
    };
    // The new size may come with later layout events, so the event loop runs until the footer
    // fits. The wait ends as soon as it does; the full minute passes just when the test fails.
    EXPECT_TRUE(QTest::qWaitFor(whole, 60000))
        << "the footer has " << footer->height() << " of the " << footer->heightForWidth(footer->width())
        << " pixels its lines take";
}

TEST_F(ExportSheetTest, dynamicRangeIsOfferedOnlyWithHDRFootage)
{
    ExportSheet sheet(state, &window);
    auto *range = sheet.findChildren<SegmentedPicker *>().at(2);
    // Without HDR footage the picker is disabled and stands on 0, the standard range.
    EXPECT_FALSE(range->isEnabled());
    EXPECT_EQ(range->current(), 0);

    const LoadedAsset hlg = loadedmedia::load(fixtures::media(QStringLiteral("hlg.mp4")));
    // The asset goes into the store before the project that names its id, so it is already there
    // when the edit reaches the sheet.
    assets(state).insert(hlg);
    open(make::project(
        {make::track(TrackKind::video, QStringLiteral("Camera"), {make::clip(hlg.media.id, 0, 1)})},
        {hlg.media}));
    // HDR footage makes the choice available but does not make it: the footer still promises
    // standard range until segment 1 is clicked.
    EXPECT_TRUE(range->isEnabled());
    EXPECT_TRUE(shownTexts(sheet).contains(QStringLiteral("Tone-mapped to standard range, H.264")));
    range->segment(1)->click();
    EXPECT_TRUE(exportState(state).exportOptions()->hdr);
    EXPECT_TRUE(
        shownTexts(sheet).contains(QStringLiteral("HLG, 10-bit HEVC, like the original iPhone footage")));
}

TEST_F(ExportSheetTest, theSheetIsTitledAndExportIsItsProminentDefault)
{
    ExportSheet sheet(state, &window);
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Export"));
    // button() returns the base class, and isDefault() belongs to QPushButton, hence the cast.
    auto *exportButton = static_cast<QPushButton *>(button(sheet, QStringLiteral("Export…")));
    EXPECT_TRUE(exportButton->isDefault());
    EXPECT_TRUE(filledWithColour(exportButton));
    EXPECT_FALSE(filledWithColour(button(sheet, QStringLiteral("Cancel"))));
}

TEST_F(ExportSheetTest, escapeCancelsAndReturnExports)
{
    auto *sheet = new ExportSheet(state, &window);
    sheet->show();
    QTest::keyClick(sheet, Qt::Key_Escape);
    // Empty options mean the sheet is done with, and no question on the next line means that
    // cancelling did not go on to the save dialog.
    EXPECT_EQ(exportState(state).exportOptions(), std::nullopt);
    EXPECT_TRUE(scripted->asked().isEmpty());

    // Return goes to confirmExport(), which closes the sheet and asks where to save.
    exportState(state).exportOptions.set(CompositionBuilder::Output {});
    auto *again = new ExportSheet(state, &window);
    again->show();
    QTest::keyClick(again, Qt::Key_Return);
    // What follows Return may come later than the key press. Either a recorded question or an
    // error message ends the wait, as both show that the export was taken further.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scripted->asked().isEmpty() || state.errorMessage(); }, 60000));
    EXPECT_EQ(exportState(state).exportOptions(), std::nullopt);
}

namespace {

// Puts a finished export into the state and opens done sheets over it. The sheet's two desktop
// actions are replaced by functions that write the path into a list, so no player or file manager
// starts and a test can compare exactly what was asked for.
class ExportDoneSheetTest : public testing::Test
{
protected:
    ExportDoneSheetTest()
    {
        state.commitEdit(make::project({}), QStringLiteral("Setup"), std::nullopt, false);
        // The member `exported` is declared further down but is already set here, because member
        // initialisers run before the constructor's body.
        exportState(state).exportDone.set(ExportDone {QUrl::fromLocalFile(exported), 9.7, 9'700'000});
        window.resize(600, 400);
        window.show();
    }

    // Makes a new sheet on each call, owned by the window. Tests that change the state first call
    // this again to see the result. The first function is for playing, the second for revealing.
    ExportDoneSheet *sheet()
    {
        auto *made = new ExportDoneSheet(state, &window,
                                         {[this](const QString &path) { played << path; },
                                          [this](const QString &path) { revealed << path; }});
        made->show();
        return made;
    }

    Session session;
    AppState &state = session.state();
    QWidget window;
    QString exported = QDir::home().filePath(QStringLiteral("Videos/Trip/exports/Trip.mp4"));
    QStringList played, revealed;
};

} // namespace

TEST_F(ExportDoneSheetTest, textsNameTheFileItsLengthSizeAndFolder)
{
    ExportDoneSheet *shown = sheet();
    EXPECT_EQ(shown->findChild<kit::ElidedText *>(QStringLiteral("fileName"))->text(),
              QStringLiteral("Trip.mp4"));
    // The length of 9.7 seconds is cut to 0:09, as on the export sheet, while the size keeps one
    // decimal.
    EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("lengthAndSize"))->text(),
              QStringLiteral("0:09 · 9.7 MB"));
    EXPECT_EQ(shown->findChild<kit::ElidedText *>(QStringLiteral("folder"))->text(),
              QStringLiteral("~/Videos/Trip/exports"));
    EXPECT_TRUE(shownTexts(*shown).contains(QStringLiteral("Exported")));

    struct Case
    {
        double duration;
        qint64 size;
        const char *text;
    };
    // Sizes count in thousands, not in 1024s: 1,500 bytes are 1.5 kB and 2,340,000,000 are 2.3 GB.
    // A negative length or size is shown as zero.
    for (const Case &c : {Case {75, 1'500, "1:15 · 1.5 kB"}, Case {-4, -10, "0:00 · 0 bytes"},
                          Case {3725, 2'340'000'000, "62:05 · 2.3 GB"}})
        EXPECT_EQ(ExportDoneSheet::lengthAndSize(c.duration, c.size), QString::fromUtf8(c.text)) << c.text;
}

// The line on where exports live tells the truth about this file: the video's folder only when
// the file went there, the place the person chose otherwise.
TEST_F(ExportDoneSheetTest, whereExportsLiveFollowsWhereTheFileWent)
{
    QTemporaryDir workspace;
    const QString folder = workspace.filePath(QStringLiteral("projects/Trip"));
    // The project's folder is the one that holds project.json. It is not created on disk here, so
    // the answer has to come from the paths alone.
    state.projectURL.set(QUrl::fromLocalFile(folder + QStringLiteral("/project.json")));
    const QString inFolder = QStringLiteral(
        "Exports live in this video's folder, next to the project. Drag one anywhere, or find them all under "
        "Reveal Workspace.");
    const QString elsewhere = QStringLiteral(
        "This export went where you chose, outside this video's folder. Drag it anywhere, or show it with "
        "Reveal in File Manager.");
    struct Case
    {
        QString file, advice;
    };
    // The last two cases catch a plain comparison of prefixes: "Trip 2" begins with the same
    // letters as "Trip" but is its neighbour, and "Trip/../Trip.mp4" lies beside the folder once
    // the ".." is resolved.
    for (const Case &c : {Case {folder + QStringLiteral("/exports/Trip.mp4"), inFolder},
                          Case {folder + QStringLiteral("/Trip.mp4"), inFolder},
                          Case {QDir::home().filePath(QStringLiteral("Desktop/Trip.mp4")), elsewhere},
                          Case {folder + QStringLiteral(" 2/exports/Trip.mp4"), elsewhere},
                          Case {folder + QStringLiteral("/../Trip.mp4"), elsewhere}}) {
        exportState(state).exportDone.set(ExportDone {QUrl::fromLocalFile(c.file), 9.7, 9'700'000});
        EXPECT_EQ(sheet()->findChild<QLabel *>(QStringLiteral("advice"))->text(), c.advice)
            << c.file.toStdString();
    }
}

TEST_F(ExportDoneSheetTest, onlyAWholeLeadingHomeFolderIsWrittenAsTilde)
{
    const QString home = QDir::homePath();
    struct Case
    {
        QString folder, shown;
    };
    // The home folder is shortened just where it is the start of the path and ends at a separator
    // or at the path's end. With "2" appended it is another folder, and behind "/media/usb" it is
    // merely a part of a longer path.
    for (const Case &c :
         {Case {home, QStringLiteral("~")}, Case {home + "/Videos", QStringLiteral("~/Videos")},
          Case {home + "2/Videos", home + "2/Videos"},
          Case {QStringLiteral("/media/usb") + home, QStringLiteral("/media/usb") + home},
          Case {QStringLiteral("/mnt/exports"), QStringLiteral("/mnt/exports")}})
        EXPECT_EQ(Workspace::shownPath(c.folder), c.shown) << c.folder.toStdString();
}

TEST_F(ExportDoneSheetTest, thumbnailBoxTakesTheCanvasShapeAndTheSavedThumbnail)
{
    struct Case
    {
        AspectPreset aspect;
        double height;
    };
    // The width stays at 64 and the height follows the canvas: 64 × 16 / 9 = 113.78 for portrait,
    // 64 × 9 / 16 = 36 for landscape, 64 × 5 / 4 = 80 for 4:5. The portrait height is not a whole
    // number, hence the tolerance.
    for (const Case &c : {Case {AspectPreset::portrait, 113.78}, Case {AspectPreset::landscape, 36},
                          Case {AspectPreset::square, 64}, Case {AspectPreset::fourFive, 80}}) {
        EXPECT_EQ(ExportDoneSheet::thumbnailSize(c.aspect).width(), 64);
        EXPECT_NEAR(ExportDoneSheet::thumbnailSize(c.aspect).height(), c.height, 0.01);
    }

    // Without a workspace project, and with a thumbnail.png that is not an image, the film symbol
    // on black; with a real one, the picture.
    const auto centre = [this] {
        // Each call opens another sheet, so the picture is looked up anew after the file has
        // changed.
        const QImage image
            = sheet()->findChild<QWidget *>(QStringLiteral("ExportThumbnail"))->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    const auto corner = [this] {
        const QImage image
            = sheet()->findChild<QWidget *>(QStringLiteral("ExportThumbnail"))->grab().toImage();
        // Near the left edge, clear of the symbol in the middle, so this is the box's background.
        return image.pixelColor(4, image.height() / 2);
    };
    EXPECT_EQ(corner(), QColor(Qt::black));
    // Kept as the mark of the fallback: the broken file below must give this same colour. It must
    // not be red itself, or the last check would prove nothing.
    const QColor film = centre();
    EXPECT_NE(film, QColor(Qt::red));

    QTemporaryDir workspace;
    const QString folder = workspace.filePath(QStringLiteral("projects/Trip"));
    ASSERT_TRUE(QDir().mkpath(folder));
    state.projectURL.set(QUrl::fromLocalFile(folder + QStringLiteral("/project.json")));
    QFile broken(folder + QStringLiteral("/thumbnail.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the text to disk before the next sheet looks at the file.
    broken.close();
    EXPECT_EQ(centre(), film);

    // This has the 9:16 shape of a portrait canvas, and saving it replaces the broken file under
    // the same name.
    QImage red(90, 160, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder + QStringLiteral("/thumbnail.png")));
    EXPECT_EQ(centre(), QColor(Qt::red));
}

TEST_F(ExportDoneSheetTest, returnPlaysAndClosesWhileRevealKeepsTheSheet)
{
    ExportDoneSheet *shown = sheet();
    button(*shown, QStringLiteral("Reveal in File Manager"))->click();
    // Comparing with a list of one path also shows that the action ran just once.
    EXPECT_EQ(revealed, QStringList {exported});
    EXPECT_TRUE(exportState(state).exportDone().has_value());
    EXPECT_TRUE(shown->isVisible());

    // Return reaches Play through its being the default button. The path is passed on, the export
    // is cleared from the state and the sheet closes.
    QTest::keyClick(shown, Qt::Key_Return);
    EXPECT_EQ(played, QStringList {exported});
    EXPECT_EQ(exportState(state).exportDone(), std::nullopt);
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(ExportDoneSheetTest, theSheetIsTitledAndPlayIsItsProminentDefault)
{
    ExportDoneSheet *shown = sheet();
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Exported"));
    auto *play = static_cast<QPushButton *>(button(*shown, QStringLiteral("Play")));
    EXPECT_TRUE(play->isDefault());
    EXPECT_TRUE(filledWithColour(play));
    EXPECT_FALSE(filledWithColour(button(*shown, QStringLiteral("Reveal in File Manager"))));
}

TEST_F(ExportDoneSheetTest, makeAnotherClosesFirstAndEscapeClearsTheField)
{
    ExportDoneSheet *shown = sheet();
    button(*shown, QStringLiteral("Make Another"))->click();
    // Checked right after the click, with no wait: the export must be cleared by the time click()
    // returns.
    EXPECT_EQ(exportState(state).exportDone(), std::nullopt);
    EXPECT_TRUE(played.isEmpty());

    // The first sheet has cleared the field, so it is filled again for Escape to clear. Another
    // file name makes sure that the second sheet shows the new export and not the old one.
    exportState(state).exportDone.set(
        ExportDone {QUrl::fromLocalFile(QStringLiteral("/gone/file.mp4")), 1, 1});
    ExportDoneSheet *again = sheet();
    EXPECT_EQ(again->findChild<kit::ElidedText *>(QStringLiteral("fileName"))->text(),
              QStringLiteral("file.mp4"));
    QTest::keyClick(again, Qt::Key_Escape);
    EXPECT_EQ(exportState(state).exportDone(), std::nullopt);
}

// The range sheet over a real editor state, its thumbnail cache and waveform store, with fixture
// media: drags in the strip's coordinates, the frame tiles and the waveform, "Done", "Cancel" and
// every other way out, edits made elsewhere while it is open, and its listener and timer.
#include "inspectors/widgets/RangeSheet.h"
#include "RangeFixture.h"
#include "editor/state/SheetState.h"
#include "inspectors/widgets/FrameTile.h"
#include "inspectors/widgets/RangeStrip.h"
#include "timeline/TimelineServices.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"

#include <QLabel>
#include <QSignalSpy>

#include <memory>

namespace {

// The row the mouse events use and the border's colour is read from; only x matters to a drag, so
// one row serves them all.
constexpr int middle = RangeStrip::videoHeight / 2;

// The sheet is a member, so it is built before the test body opens a piece and is destroyed before
// the state it refers to. Tests open the piece first and then call showSheet(); several hide and
// show the same sheet again, so it must take up the new piece each time.
struct RangeSheetTest : RangeTest
{
    void showSheet()
    {
        sheet.show();
        // The assertion leaves only this function when it fails; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    }

    void press(double x) { QTest::mousePress(strip(), Qt::LeftButton, {}, QPoint(int(x), middle)); }
    void moveTo(double x) { QTest::mouseMove(strip(), QPoint(int(x), middle)); }
    void release(double x) { QTest::mouseRelease(strip(), Qt::LeftButton, {}, QPoint(int(x), middle)); }
    // A press and release with no move between them. Off the window this already changes the
    // start, because the press itself centres the window; on the window it changes nothing.
    void tap(double x)
    {
        press(x);
        release(x);
    }

    RangeStrip *strip() const { return sheet.strip(); }
    QPushButton *cancelButton() const { return sheet.findChild<QPushButton *>(QStringLiteral("Cancel")); }

    RangeSheet sheet {state};
};

TEST_F(RangeSheetTest, aDragSlidesTheWindowByTheFileTimeUnderThePointerAndStopsAtTheEnds)
{
    // The numbers below follow from 576 pixels over 40 s, 14.4 pixels a second, which makes a 10 s
    // piece 144 pixels wide and lets it start anywhere from 0 to 30 s.
    openPiece(fortySeconds(), 0, 10);
    showSheet();
    ASSERT_EQ(strip()->width(), 576);
    EXPECT_EQ(strip()->window(), (RangeGeometry::Window {0, 144}));
    const Project before = state.project();

    press(72);
    EXPECT_EQ(sheet.start(), 0) << "a press on the window keeps it";
    // The drag counts from the press at 72, not from the window's edge: 216 - 72 = 144 pixels, or
    // 10 s.
    moveTo(216);
    EXPECT_EQ(sheet.start(), 10);
    EXPECT_EQ(strip()->window(), (RangeGeometry::Window {144, 144}));
    EXPECT_EQ(sheet.plays()->text(), QStringLiteral("Plays 0:10.00 – 0:20.00"));
    // 503 pixels from the press would be almost 35 s, so the start is held at 30, the last one at
    // which 10 s still fit in the file.
    moveTo(575);
    EXPECT_EQ(sheet.start(), 30);
    // 72 pixels left of the press would be 5 s before the file, so the start is held at 0. The
    // move is still measured from the press and not from the clamped position.
    moveTo(0);
    EXPECT_EQ(sheet.start(), 0);
    release(0);
    EXPECT_EQ(state.project(), before) << "a drag writes nothing";
    EXPECT_TRUE(steps().isEmpty());
}

TEST_F(RangeSheetTest, aPressOffTheWindowCentresItThereAtOnceAndTheDragGoesOnFromThere)
{
    openPiece(fortySeconds(), 0, 10);
    showSheet();
    EXPECT_EQ(sheet.sentence()->text(),
              QStringLiteral(
                  "a is 0:40 long; this piece plays 0:10 of it. Slide the window to choose which part."));
    // 288 pixels is 20 s into the file; centring a 10 s window there puts its start at 15. The
    // last frame's caption is a twentieth of a second before the end at 25.
    press(288);
    EXPECT_EQ(sheet.start(), 15);
    EXPECT_EQ(sheet.plays()->text(), QStringLiteral("Plays 0:15.00 – 0:25.00"));
    EXPECT_EQ(sheet.firstFrame()->caption(), QStringLiteral("First frame · 0:15.00"));
    // 24.95 s is 24.9499… in binary; the shared time texts cut the time as written in decimals.
    EXPECT_EQ(sheet.lastFrame()->caption(), QStringLiteral("Last frame · 0:24.95"));
    // 72 more pixels are 5 s, added to the 15 the press had set rather than to the start of 0 from
    // before it.
    moveTo(288 + 72);
    EXPECT_EQ(sheet.start(), 20);
    release(288 + 72);

    // The window's white border stands where the strip says, and the corners are the sheet's.
    const QImage drawn = strip()->grab().toImage();
    // The window now starts at 20 s, so its x is 20 * 14.4 = 288; one pixel further in falls on
    // the border.
    const QColor border = drawn.pixelColor(int(strip()->window().x) + 1, middle);
    EXPECT_GT(border.lightness(), 200);
    EXPECT_EQ(drawn.pixelColor(0, 0), strip()->palette().color(QPalette::Window)) << "a rounded corner";
}

TEST_F(RangeSheetTest, doneSlipsThePieceAsOneStepKeepingItsPlaceAndLength)
{
    const Clip clip = openPiece(fortySeconds(), 0, 10);
    showSheet();
    EXPECT_FALSE(sheet.doneButton()->isEnabled());
    // The tap moves the start from 0 to 15, which is what enables the button; the strip alone has
    // changed so far, and the clip changes at the click.
    tap(288);
    ASSERT_TRUE(sheet.doneButton()->isEnabled());
    sheet.doneButton()->click();

    EXPECT_EQ(piece().sourceStart, 15);
    EXPECT_EQ(piece().sourceEnd, 25);
    EXPECT_EQ(piece().timelineStart, clip.timelineStart);
    EXPECT_FALSE(sheetState(state).rangeEditClip());
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Edit Range")});
    state.undo();
    EXPECT_EQ(piece(), clip);
}

TEST_F(RangeSheetTest, doneIsDisabledBackAtTheSourceStartAndReturnThenDoesNothing)
{
    openPiece(fortySeconds(), 5, 10);
    showSheet();
    // The window spans 72 to 216 here, since the piece starts at 5 s, so a press at 100 is on it
    // and leaves the start alone. Coming back to 100 makes the translation zero and gives exactly
    // 5 again.
    press(100);
    moveTo(200);
    EXPECT_TRUE(sheet.doneButton()->isEnabled());
    moveTo(100);
    release(100);
    EXPECT_EQ(sheet.start(), 5);
    EXPECT_FALSE(sheet.doneButton()->isEnabled());
    // Return acts only through an enabled Done: with nothing to apply, the sheet stays open and
    // its request stays set.
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(sheetState(state).rangeEditClip());

    press(100);
    moveTo(172);
    release(172);
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_EQ(piece().sourceStart, 10);
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(RangeSheetTest, cancelEscapeAndClosingChangeNothingAndLeaveNoSheetAsked)
{
    const Clip clip = openPiece(fortySeconds(), 0, 10);
    const std::function<void(RangeSheetTest &)> ways[] = {
        [](RangeSheetTest &t) { t.cancelButton()->click(); },
        [](RangeSheetTest &t) { QTest::keyClick(&t.sheet, Qt::Key_Escape); },
        [](RangeSheetTest &t) { t.sheet.close(); },
    };
    for (const auto &way : ways) {
        // Each way out clears the id, so it has to be named again before the same sheet is shown
        // for the next one.
        sheetState(state).rangeEditClip.set(clip.id);
        showSheet();
        // Without a moved window there would be nothing for the way out to discard, and the
        // unchanged clip would prove little.
        tap(288);
        way(*this);
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_FALSE(sheetState(state).rangeEditClip());
        EXPECT_EQ(piece(), clip);
        EXPECT_TRUE(steps().isEmpty());
    }
}

TEST_F(RangeSheetTest, frameTilesTakeThePicturesProportionsAndShowFramesThatArriveLater)
{
    struct Case
    {
        const char *fixture;
        QSizeF box;
    };
    for (const Case &c : {Case {"square.mp4", {130, 130}}, Case {"landscape.mp4", {208, 73.125}},
                          Case {"forty-seconds.mp4", {73.125, 130}}}) {
        SCOPED_TRACE(c.fixture);
        const MediaAsset movie = loaded(QString::fromLatin1(c.fixture));
        // The piece must not be longer than its file, so a fixture shorter than a second is used
        // whole.
        openPiece(movie, 0, std::min(movie.duration, 1.0));
        showSheet();
        EXPECT_EQ(sheet.firstFrame()->pictureBox().size(), c.box);
        EXPECT_EQ(sheet.lastFrame()->pictureBox().size(), c.box);
        EXPECT_FALSE(sheet.firstFrame()->hasPicture()) << "nothing is cached when the sheet opens";
        // The pictures come in while the event loop runs, so the wait has to process events; it
        // ends as soon as both tiles have theirs, or fails after 20 s.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return sheet.firstFrame()->hasPicture() && sheet.lastFrame()->hasPicture(); }, 20000));
        sheet.reject();
    }
}

TEST_F(RangeSheetTest, aSoundFileShowsAWaveformWithABarInEveryColumnSilenceIncluded)
{
    const MediaAsset sound = loaded(QStringLiteral("forty-seconds.m4a"), MediaKind::audio);
    openPiece(sound, 0, 10, TrackKind::audio);
    showSheet();
    EXPECT_FALSE(sheet.firstFrame()->isVisible());
    EXPECT_FALSE(sheet.lastFrame()->isVisible());
    EXPECT_EQ(strip()->height(), RangeStrip::soundHeight);
    // The strip is grabbed only once the store holds the peaks, because without peaks there are no
    // bars to find.
    ASSERT_TRUE(QTest::qWaitFor([&] { return waveforms(state).peaks(sound.id).has_value(); }, 20000));

    // Every column's bar reaches the strip's middle row, tinted by the wave's green over the dark;
    // the columns under the window's border and its shadow are left out.
    const QImage drawn = strip()->grab().toImage();
    const RangeGeometry::Window shown = strip()->window();
    // Bars stand two pixels apart, so this step visits each one. The six pixels on either side of
    // both window edges are skipped.
    for (int x = 0; x < strip()->width(); x += 2) {
        if (std::abs(x - shown.x) < 6 || std::abs(x - (shown.x + shown.width)) < 6)
            continue;
        // Bars are centred on this row and at least 1.5 pixels high, so a silent column colours it
        // just as a loud one does.
        const QColor pixel = drawn.pixelColor(x, RangeStrip::soundHeight / 2);
        EXPECT_GT(pixel.green(), pixel.red() + 20) << "column " << x;
    }
}

TEST_F(RangeSheetTest, aClipOrFileGoneWhileOpenLeavesTheTitleAndTheButtons)
{
    // The first edit leaves no clip for the id to name; the second leaves the clip but takes its
    // file. The sheet has to treat both as nothing to show.
    const std::function<void(Project &)> edits[] = {
        [](Project &project) { project.tracks[0].clips.clear(); },
        [](Project &project) { project.assets.clear(); },
    };
    for (const auto &edit : edits) {
        openPiece(fortySeconds(), 0, 10);
        showSheet();
        // This enables Done before the edit, so finding it disabled afterwards shows that the
        // sheet reacted to the change.
        tap(288);
        Project next = state.project();
        edit(next);
        commit(next);
        EXPECT_FALSE(sheet.sentence()->isVisible());
        EXPECT_FALSE(strip()->isVisible());
        EXPECT_FALSE(sheet.plays()->isVisible());
        EXPECT_TRUE(cancelButton()->isVisible());
        EXPECT_TRUE(sheet.doneButton()->isVisible());
        EXPECT_FALSE(sheet.doneButton()->isEnabled());
        cancelButton()->click();
        EXPECT_FALSE(sheetState(state).rangeEditClip());
    }
}

TEST_F(RangeSheetTest, doneOnATrackLockedMeanwhileChangesNothing)
{
    openPiece(fortySeconds(), 0, 10);
    showSheet();
    tap(288);
    Project locked = state.project();
    locked.tracks[0].isLocked = true;
    // The sheet still holds the start of 15 chosen before the lock, so it is the apply step that
    // has to refuse, and it clears the request all the same.
    open(locked);
    sheet.doneButton()->click();
    EXPECT_EQ(piece().sourceStart, 0);
    EXPECT_TRUE(steps().isEmpty());
    EXPECT_FALSE(sheetState(state).rangeEditClip());
}

TEST_F(RangeSheetTest, filesThatCannotSlideIgnoreDrags)
{
    struct Case
    {
        const char *name;
        double duration, in, length;
        RangeGeometry::Window window;
    };
    // In the first two cases the window fills the strip. The third is wider than it: 50 of 40 s
    // gives 576 * 50 / 40 = 720. None has any slack, so the drag from 500 to 100 leaves the start
    // at the piece's own.
    for (const Case &c :
         {Case {"no duration", 0, 0, 10, {0, 576}}, Case {"the whole file", 40, 0, 40, {0, 576}},
          Case {"a longer piece", 40, 0, 50, {0, 720}}}) {
        SCOPED_TRACE(c.name);
        MediaAsset movie = fortySeconds();
        movie.duration = c.duration;
        openPiece(movie, c.in, c.length);
        showSheet();
        EXPECT_EQ(strip()->window(), c.window);
        press(500);
        moveTo(100);
        release(100);
        EXPECT_EQ(sheet.start(), c.in);
        EXPECT_FALSE(sheet.doneButton()->isEnabled());
        sheet.reject();
    }
}

TEST_F(RangeSheetTest, aStripOfNoWidthDrawsAndIgnoresPresses)
{
    openPiece(fortySeconds(), 0, 10);
    // A strip on its own, outside a sheet, because the test needs to force its width to 0. With no
    // width a pixel has no file time, so the press and the move must emit nothing.
    RangeStrip lone(state);
    lone.resize(0, RangeStrip::videoHeight);
    lone.show();
    QSignalSpy dragged(&lone, &RangeStrip::startDragged);
    QTest::mousePress(&lone, Qt::LeftButton, {}, QPoint(0, middle));
    QTest::mouseMove(&lone, QPoint(40, middle));
    QTest::mouseRelease(&lone, Qt::LeftButton, {}, QPoint(40, middle));
    EXPECT_EQ(dragged.count(), 0);
    EXPECT_EQ(lone.start(), 0);
    lone.repaint();
}

TEST_F(RangeSheetTest, whileShownItListensAndTicksAndClosingStopsBoth)
{
    // A file that is never loaded brings no pictures: every tick is the timer's.
    openPiece(make::asset(MediaKind::video, 40), 0, 10);
    ThumbnailCache &cache = thumbnails(state);
    // The cache may already have listeners of its own, so the checks compare with this count
    // instead of with zero.
    const qsizetype others = cache.listeners.size();
    EXPECT_FALSE(sheet.isLoading());
    showSheet();
    ASSERT_TRUE(sheet.listenerID());
    const QUuid first = *sheet.listenerID();
    EXPECT_TRUE(cache.listeners.contains(first));
    EXPECT_TRUE(sheet.isLoading());
    const qint64 tick = sheet.tick();
    // Two more ticks are needed: a timer that fired once and stopped would also give the first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.tick() >= tick + 2; }, 5000)) << "the timer repeats";

    sheet.reject();
    EXPECT_FALSE(sheet.isLoading());
    EXPECT_FALSE(sheet.listenerID());
    EXPECT_EQ(cache.listeners.size(), others);

    sheetState(state).rangeEditClip.set(piece().id);
    showSheet();
    ASSERT_TRUE(sheet.listenerID());
    EXPECT_NE(*sheet.listenerID(), first) << "a new id each time";
    sheet.reject();
}

TEST_F(RangeSheetTest, openingAndClosingTwoHundredTimesLeavesNothingBehind)
{
    const Clip clip = openPiece(fortySeconds(), 0, 10);
    ThumbnailCache &cache = thumbnails(state);
    const qsizetype others = cache.listeners.size();
    for (int i = 0; i < 200; ++i) {
        sheetState(state).rangeEditClip.set(clip.id);
        auto opened = std::make_unique<RangeSheet>(state);
        opened->show();
        EXPECT_EQ(cache.listeners.size(), others + 1);
        // Odd rounds close the sheet before destroying it, even ones destroy it while it is still
        // showing. Both roads have to take the listener out of the cache, or it would outlive the
        // sheet it belongs to.
        if (i % 2)
            opened->reject();
        opened.reset();
        ASSERT_EQ(cache.listeners.size(), others) << "round " << i;
    }
}

} // namespace

/*
 * Checks how texts on the canvas respond to the pointer when the whole preview is in place, from
 * the window's mouse events down to the project's stored values. SetUp opens a project with a
 * selected movie and two text clips, then each test finds a text through box(), sends presses and
 * moves, and reads back the selection, the clip's overlay and the undo steps. The boxes come from
 * the live view, so a test that needs the position after a move has to ask for the box again.
 */
#include "ViewerFixture.h"

#include "editor/state/ViewerState.h"
#include "media/Preview.h"
#include "texts/widgets/TextOverlayView.h"
#include "viewer/widgets/TransformOverlayView.h"

namespace {

struct TextHandlesTest : ViewerTest
{
    Clip movie, title, locked;

    // The selected movie under a title at a quarter of the height and a locked text below it.
    void SetUp() override
    {
        title = make::text(
            0, 2, TextOverlay {QStringLiteral("Title"), CaptionStyle::textPresets().first(), 0.5, 0.25});
        locked = make::text(
            0, 2, TextOverlay {QStringLiteral("Locked"), CaptionStyle::textPresets().first(), 0.5, 0.8});
        movie = openSelectedMovie(
            {make::track(TrackKind::text, {title}), make::locked(make::track(TrackKind::text, {locked}))});
    }

    TextOverlayView &texts() { return host().textOverlay(); }
    // Looks the text up among the items the view holds now. An unknown id or a text without a box
    // gives a null rectangle, whose centre is (0, 0), so a missing text shows up as a wrong
    // position rather than a crash.
    QRectF box(const QUuid &id)
    {
        for (const TextOverlayView::Item &item : texts().items()) {
            if (item.id == id)
                return texts().rect(item).value_or(QRectF());
        }
        return {};
    }
    const TextOverlay &overlayOf(const QUuid &id) { return *clipNamed(id).text; }
};

TEST_F(TextHandlesTest, theViewerFeedsTheTextsUnderThePlayhead)
{
    // From the bottom layer up: the lower track's text first.
    ASSERT_EQ(texts().items().size(), 2);
    // The project's tracks run movie, title, locked, so the items arrive in the reverse of the
    // track order.
    EXPECT_EQ(texts().items().at(0).id, locked.id);
    EXPECT_TRUE(texts().items().at(0).locked);
    EXPECT_FALSE(texts().items().at(1).locked);
    EXPECT_EQ(texts().frameRect(), host().frameRect());
    const QRectF titleBox = box(title.id);
    // The canvas starts at x 275 and is 450 wide: 275 + 0.5 x 450 = 500.
    EXPECT_NEAR(titleBox.center().x(), 500, 1);
    EXPECT_NEAR(titleBox.center().y(), 800 * 0.25, 1);
    ::preview(state).seek(2.5);
    EXPECT_TRUE(texts().items().isEmpty());
}

TEST_F(TextHandlesTest, aClickThatMissesEveryTextReachesTheFramingHandles)
{
    // The title is centred at y 200 and the locked text at y 640, so y 430 lies between them but
    // still on the movie. The assertion below keeps the test honest if the title's box ever grows.
    const QPointF inClip(400, 430);
    ASSERT_FALSE(box(title.id).adjusted(-4, -4, 4, 4).contains(inClip));
    drag(inClip, inClip + QPointF(30, 0));
    // Offsets are stored as a share of the canvas's width, so 30 points become 30 / 450.
    EXPECT_NEAR(clipNamed(movie.id).transform.offsetX, 30.0 / 450, 1e-12);
    EXPECT_EQ(state.selection(), movie.id);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Transform Clip")});
}

TEST_F(TextHandlesTest, aTextIsHoveredPickedMovedWithCentreSnapAndDoubleClickedForItsWords)
{
    const QPointF onTitle = box(title.id).center();
    moveTo(onTitle);
    EXPECT_EQ(texts().hovered(), title.id);
    moveTo(QPointF(900, 50));
    EXPECT_FALSE(texts().hovered());

    press(onTitle);
    EXPECT_EQ(state.selection(), title.id);
    EXPECT_FALSE(host().overlay().subject()) << "the movie is no longer selected";
    // The first move goes 40 points sideways, beyond the snap distance, and the second comes back
    // to 5. Without the snap x would end at 0.5 + 5 / 450, about 0.511.
    moveTo(onTitle + QPointF(40, 100));
    moveTo(onTitle + QPointF(5, 100));
    release(onTitle + QPointF(5, 100));
    EXPECT_EQ(overlayOf(title.id).x, 0.5) << "within 8 points of the centre line";
    EXPECT_NEAR(overlayOf(title.id).y, 0.25 + 100.0 / 800, 1e-3);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Move Text")});

    // A press without movement leaves no step.
    press(box(title.id).center());
    // The box is read again because the title now sits 100 points lower than onTitle.
    release(box(title.id).center());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Move Text")});

    QTest::mouseDClick(window(), Qt::LeftButton, {}, box(title.id).center().toPoint());
    EXPECT_EQ(viewerState(state).textFocusClip(), title.id);
}

TEST_F(TextHandlesTest, aCornerResizesAndSnapsToOneToOne)
{
    state.select(title.id);
    // The selection frame is drawn 3 points outside the text's box, and the handles hang on that
    // frame.
    const QRectF frame = box(title.id).adjusted(-3, -3, 3, 3);
    const double fontSize = overlayOf(title.id).style.fontSize;
    // A corner handle reaches 9.5 points beyond the frame's corner.
    const QPointF grab = frame.bottomRight() + QPointF(7, 7);
    // Resizing works by distance from the centre, so stretching the vector from centre to grab by
    // a factor asks for that same factor in font size.
    const QPointF centre = frame.center();
    drag(grab, centre + (grab - centre) * 1.02);
    EXPECT_EQ(overlayOf(title.id).style.fontSize, fontSize) << "within 4 % it stays at 1:1";
    EXPECT_TRUE(steps().isEmpty());

    drag(grab, centre + (grab - centre) * 1.5);
    // The pointer lands on whole points, so the factor is not exactly 1.5; 2 % of the font size
    // allows for that.
    EXPECT_NEAR(overlayOf(title.id).style.fontSize, fontSize * 1.5, fontSize * 0.02);
    EXPECT_EQ(overlayOf(title.id).x, 0.5) << "the centre stays";
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Resize Text")});
}

TEST_F(TextHandlesTest, aLockedTextIsSelectedNotMovedAndFramedDashedOrange)
{
    const QRectF lockedBox = box(locked.id);
    // Were the text movable, 80 points up would take y from 0.8 to 0.7.
    drag(lockedBox.center(), lockedBox.center() + QPointF(0, -80));
    EXPECT_EQ(state.selection(), locked.id);
    EXPECT_EQ(overlayOf(locked.id).y, 0.8);
    EXPECT_TRUE(steps().isEmpty());

    const QImage drawn = texts().grab().toImage();
    const QRectF frame = lockedBox.adjusted(-3, -3, 3, 3);
    int orange = 0;
    // Counts the orange pixels along the single row of the frame's top edge. A solid line would
    // fill nearly the whole width and a missing one would give none, so the two bounds together
    // show dashes.
    for (int x = int(frame.left()); x <= int(frame.right()); ++x) {
        const QColor c = drawn.pixelColor(x, qRound(frame.top()));
        orange += c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 60;
    }
    EXPECT_GT(orange, frame.width() / 4) << "a dashed orange top edge";
    EXPECT_LT(orange, frame.width()) << "with gaps";
}

TEST_F(TextHandlesTest, aTextThatGoesDuringItsDragEndsTheGestureQuietly)
{
    const QPointF onTitle = box(title.id).center();
    press(onTitle);
    moveTo(onTitle + QPointF(0, 50));
    Project without = state.project();
    // The movie's track was put in front, so index 1 is the title's track.
    without.tracks[1].clips.clear();
    state.commitEdit(without, QStringLiteral("Remove"), std::nullopt, false);
    // The gesture continues with its clip already gone; the move and the release must both cope
    // with an id that no longer leads to a text.
    moveTo(onTitle + QPointF(0, 90));
    release(onTitle + QPointF(0, 90));
    EXPECT_FALSE(texts().isDragging());
    EXPECT_EQ(steps().first(), QStringLiteral("Remove"));
}

} // namespace

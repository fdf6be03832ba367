/*
 * Exercises the text overlay alone, with no editor state behind it: items go in through setItems,
 * and the callbacks record what comes out. The canvas rectangle has to be set before positions
 * mean anything, since centres are stored as shares of it. Some tests click through Qt and others
 * call press, dragTo and release directly, which allows positions far outside the widget.
 */
#include "texts/widgets/TextOverlayView.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each call makes a fresh id, so a test must keep the returned item to compare ids later.
TextOverlayView::Item item(const QString &words, double x, double y, bool locked = false)
{
    return {QUuid::createUuid(), TextOverlay {words, CaptionStyle::textPresets().first(), x, y}, locked};
}

struct TextOverlayViewTest : testing::Test
{
    TextOverlayView view;
    QList<QUuid> selected, edited;
    int changes = 0;

    TextOverlayViewTest()
    {
        view.resize(1000, 800);
        // With this frame a centre of (0.5, 0.5) falls on the point (500, 400), which the tests
        // below press.
        view.setFrameRect(QRectF(275, 0, 450, 800));
        view.onSelect = [this](const QUuid &id) { selected << id; };
        view.onEditRequest = [this](const QUuid &id) { edited << id; };
        view.onChange = [this](const QUuid &, const TextOverlay &, bool, bool) { ++changes; };
        view.show();
    }
};

TEST_F(TextOverlayViewTest, theUpperOfOverlappingTextsIsPickedAndBlankWordsHaveNoBox)
{
    const TextOverlayView::Item lower = item(QStringLiteral("Lower"), 0.5, 0.5);
    // 0.02 of 450 is 9 points, so both texts cover (500, 400) and the order in the list decides.
    const TextOverlayView::Item upper = item(QStringLiteral("Upper"), 0.52, 0.5);
    const TextOverlayView::Item blank = item(QStringLiteral(" \n "), 0.5, 0.3);
    view.setItems({lower, upper, blank});
    EXPECT_FALSE(view.rect(blank));
    // The blank text's centre would be at y 0.3 x 800 = 240.
    EXPECT_FALSE(view.takesPress(QPointF(500, 240))) << "a blank text lets the click through";
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(500, 400));
    EXPECT_EQ(selected, QList<QUuid> {upper.id});
    EXPECT_EQ(changes, 0) << "a click without movement changes nothing";

    view.setFrameRect(QRectF(275, 0, 0, 800));
    EXPECT_FALSE(view.takesPress(QPointF(500, 400))) << "a canvas without width lets every click through";
}

TEST_F(TextOverlayViewTest, twoHundredTextsAnswerFromTheTopmost)
{
    QList<TextOverlayView::Item> items;
    // The centres run down a diagonal from 0.1 to 0.1 + 0.004 x 199 = 0.896, close enough for
    // neighbours to overlap.
    for (int i = 0; i < 200; ++i)
        items << item(QStringLiteral("Text %1").arg(i), 0.1 + 0.004 * i, 0.1 + 0.004 * i);
    view.setItems(items);
    const QPointF last = view.rect(items.last())->center();
    view.press(last, 1);
    EXPECT_EQ(selected, QList<QUuid> {items.last().id});
    view.dragTo(last + QPointF(1e9, -1e9));
    view.release();
    // The press, one move and the release give two change calls together, whereas the click
    // without movement above gives none.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(view.items().last().overlay.x, TextOverlayView::maxCentre) << "centres stop at -0.25...1.25";
    EXPECT_EQ(view.items().last().overlay.y, TextOverlayView::minCentre);
}

TEST_F(TextOverlayViewTest, aDoubleClickAsksForTheWordsAndStartsNoDrag)
{
    const TextOverlayView::Item text = item(QStringLiteral("Words"), 0.5, 0.5);
    view.setItems({text});
    // The second argument is the click count, so 2 stands for the second press of a double click.
    view.press(QPointF(500, 400), 2);
    EXPECT_EQ(edited, QList<QUuid> {text.id});
    EXPECT_FALSE(view.isDragging());
}

} // namespace

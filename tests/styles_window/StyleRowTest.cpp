// What a styles list row shows of a style, the thumbnail it draws, and the "+" button's templates.

#include "styles/widgets/StyleRow.h"
#include "render/captions/PlacedImages.h"
#include "styles/NewStyle.h"
#include "styles/StyleStore.h"
#include "styles/widgets/StyleThumbnail.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Sets no box, outline or capitals, so a row has no features to list. The id is new on every call,
// while the name stays the same.
CaptionStyle plain()
{
    CaptionStyle style;
    style.id = QUuid::createUuid();
    style.name = "Plain";
    style.fontName = "system:bold";
    style.fontSize = 60;
    return style;
}

// The switches behind the summary "Box · Outline · Caps". The thumbnail tests use it too, as the
// box gives the drawing clear edges to measure.
CaptionStyle boxOutlineCaps()
{
    CaptionStyle style = plain();
    style.backgroundEnabled = true;
    style.outlineEnabled = true;
    style.uppercase = true;
    return style;
}

TEST(StyleRow, showsTheNameFontFeaturesAndDefaultMark)
{
    struct Case
    {
        CaptionStyle style;
        bool isDefault;
        bool centered;
        QString sample;
        // A row that is not centered keeps the style's own size. A centered one triples it: 60
        // becomes 180, while 100 would become 300 and is held at 240.
        double thumbnailSize;
        QString fontLine;
        QString summary;
    };
    CaptionStyle large = plain();
    large.fontSize = 100;
    // Taken from the style itself, so the cases do not depend on how the label words the font.
    const QString font = plain().fontLabel();
    const Case cases[] = {
        {plain(), false, false, "Your caption", 60, font, ""},
        {plain(), true, false, "Your caption", 60, "Default · " + font, ""},
        {boxOutlineCaps(), false, false, "Your caption", 60, font, "Box · Outline · Caps"},
        {plain(), false, true, "Aa", 180, font, ""},
        // Three times larger, within the font size limit.
        {large, true, true, "Aa", 240, "Default · " + font, ""},
    };
    for (const Case &c : cases) {
        const StyleRow::Content shown = StyleRow::content(c.style, c.isDefault, c.centered);
        EXPECT_EQ(shown.name, "Plain");
        EXPECT_EQ(shown.sample, c.sample);
        EXPECT_EQ(shown.thumbnailStyle.fontSize, c.thumbnailSize);
        EXPECT_EQ(shown.fontLine, c.fontLine);
        EXPECT_EQ(shown.summary, c.summary);
        EXPECT_EQ(shown.marked, c.isDefault);
    }
}

// The share of the image's rows, from the top, whose pixels differ from the plain backdrop.
double inkRow(const QImage &drawn, const QImage &backdrop, bool fromTop)
{
    for (int i = 0; i < drawn.height(); ++i) {
        // The search starts at the chosen edge, but the result is measured from the top either
        // way: row 96 of 160 gives 0.6 from both directions.
        const int y = fromTop ? i : drawn.height() - 1 - i;
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != backdrop.pixel(x, y))
                return double(y) / drawn.height();
        }
    }
    // No pixel differs. Both images must have the same size, since the backdrop is read at the
    // drawing's coordinates.
    return -1;
}

TEST(StyleThumbnail, drawsTheCaptionLowAndTheTextInTheMiddle)
{
    const QSizeF size(45, 80);
    // An empty sample draws the backdrop alone, which the ink checks below compare against. At
    // scale 2 the 45 by 80 frame becomes 90 by 160 pixels.
    const QImage backdrop = StyleThumbnail::image(boxOutlineCaps(), "", false, size, 2);
    ASSERT_EQ(backdrop.size(), QSize(90, 160));
    // The corners are cut round; the middle is the grey backdrop, lighter at the top.
    EXPECT_EQ(qAlpha(backdrop.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(backdrop.pixel(45, 80)), 255);
    EXPECT_GT(qRed(backdrop.pixel(45, 10)), qRed(backdrop.pixel(45, 150)));

    const QImage caption = StyleThumbnail::image(boxOutlineCaps(), "Your caption", false, size, 2);
    const double captionTop = inkRow(caption, backdrop, true);
    // Together with the next check this places the caption between rows 96 and 136 of 160, in the
    // lower part but clear of the bottom edge.
    EXPECT_GT(captionTop, 0.6);
    EXPECT_LT(inkRow(caption, backdrop, false), 0.85);

    // Enlarged three times, as the row does for a centered sample.
    const QImage text = StyleThumbnail::image(boxOutlineCaps().scaled(3), "Aa", true, size, 2);
    const double textTop = inkRow(text, backdrop, true);
    const double textBottom = inkRow(text, backdrop, false);
    EXPECT_GT(textTop, 0.25);
    EXPECT_LT(textBottom, 0.75);
    // The middle between the first and last inked rows may be off by 0.05, which is 8 of the 160
    // rows.
    EXPECT_NEAR((textTop + textBottom) / 2, 0.5, 0.05);
}

// The inked rectangle of the image: the pixels that differ from the plain backdrop.
QRect inkBounds(const QImage &drawn, const QImage &backdrop)
{
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. Identical
    // images therefore return a null rectangle.
    QRect bounds;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != backdrop.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The sample is rendered on a canvas smaller than the export's; its box keeps the export's size
// and place scaled to the frame.
TEST(StyleThumbnail, theSampleIsTheExportsScaledToTheFrame)
{
    const QSizeF frame(90, 160);
    const double scale = 2;
    // The largest size is the limit that the row applies to a centered sample.
    for (const double fontSize : {30.0, 120.0, 240.0}) {
        CaptionStyle style = boxOutlineCaps();
        style.fontSize = fontSize;
        const std::optional<CaptionRenderer::Placement> full
            = PlacedImages::text(TextOverlay {"Aa", style, 0.5, 0.5}, QSizeF(1080, 1920));
        ASSERT_TRUE(full);
        // Pixels of the thumbnail per unit of the export: 90 * 2 / 1080 is 1/6. The height gives
        // the same, 160 * 2 / 1920, so one factor serves both directions.
        const double k = frame.width() * scale / 1080;
        // The placement's frame includes a margin on every side of the box; the comparison is with
        // the box alone.
        const QRectF box
            = full->frame.marginsRemoved(QMarginsF(full->margin, full->margin, full->margin, full->margin));
        const QRect ink = inkBounds(StyleThumbnail::image(style, "Aa", true, frame, scale),
                                    StyleThumbnail::image(style, "", true, frame, scale));
        // Edges fall on whole pixels in the thumbnail, so the scaled sizes agree only to within a
        // couple of pixels.
        EXPECT_NEAR(ink.width(), box.width() * k, 2) << fontSize;
        EXPECT_NEAR(ink.height(), box.height() * k, 2) << fontSize;
        EXPECT_NEAR(ink.center().x(), box.center().x() * k, 1.5) << fontSize;
        EXPECT_NEAR(ink.center().y(), box.center().y() * k, 1.5) << fontSize;
    }
}

// A frame wider than the canvas (an inspector's preview) shows the sample as a video as wide as
// the frame would, its box in the frame's middle; a sample too large for that is made to fit.
TEST(StyleThumbnail, aWideFrameShowsTheSampleAtItsWidthInItsMiddle)
{
    const QSizeF frame(240, 150);
    const QSizeF video(1080, 1920);
    const auto box = [](const CaptionRenderer::Placement &placed) {
        const double m = placed.margin;
        return placed.frame.marginsRemoved(QMarginsF(m, m, m, m));
    };
    // Placed at the bottom of the video, yet only its width is used below: the thumbnail is
    // expected to show the caption in the middle of the frame.
    const std::optional<CaptionRenderer::Placement> caption = PlacedImages::caption(
        "Your caption", boxOutlineCaps(), CaptionPlacement {CaptionPosition::bottom, 0.2}, video);
    ASSERT_TRUE(caption);
    const QRect ink = inkBounds(StyleThumbnail::image(boxOutlineCaps(), "Your caption", false, frame, 1),
                                StyleThumbnail::image(boxOutlineCaps(), "", false, frame, 1));
    // The frame is as wide as the video would be, so the factor is 240 / 1080. The height plays no
    // part in the scale.
    EXPECT_NEAR(ink.width(), box(*caption).width() * frame.width() / video.width(), 2);
    EXPECT_NEAR(ink.center().x(), frame.width() / 2, 1.5);
    EXPECT_NEAR(ink.center().y(), frame.height() / 2, 1.5);

    CaptionStyle large = boxOutlineCaps();
    large.fontSize = 600;
    const QRect fitted = inkBounds(StyleThumbnail::image(large, "Aa", true, frame, 1),
                                   StyleThumbnail::image(large, "", true, frame, 1));
    // At least 9 pixels must stay free on each side, which leaves 222 by 132 of the 240 by 150
    // frame.
    EXPECT_TRUE(QRect(QPoint(0, 0), frame.toSize()).adjusted(9, 9, -9, -9).contains(fitted))
        << fitted.height();
    // Guards against shrinking too far: the sample must still fill more than 75 of the 150 rows.
    EXPECT_GT(fitted.height(), frame.height() / 2);
    EXPECT_NEAR(fitted.center().y(), frame.height() / 2, 1.5);
}

// The widget draws the same picture at the size its user gives it, and a new sample redraws it
// (compared inside the rounded corners, where the grab shows the window behind).
TEST(StyleThumbnail, theWidgetShowsItsSampleAtTheSizeItIsGiven)
{
    StyleThumbnail thumbnail(boxOutlineCaps(), "Aa", true);
    thumbnail.setFixedSize(60, 100);
    const QRect inside(5, 5, 50, 90);
    const auto shown = [&] {
        // QImage compares formats as well as pixels, so the grab is converted before it is set
        // against the drawn image.
        return thumbnail.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied).copy(inside);
    };
    const auto drawn = [&](const CaptionStyle &style, const QString &sample) {
        return StyleThumbnail::image(style, sample, true, QSizeF(60, 100), 1).copy(inside);
    };
    EXPECT_EQ(shown(), drawn(boxOutlineCaps(), "Aa"));
    thumbnail.setSample(plain(), "Bb");
    EXPECT_EQ(shown(), drawn(plain(), "Bb"));
    // Shows that the two samples really look different here; otherwise the check above would pass
    // without a redraw.
    EXPECT_NE(shown(), drawn(boxOutlineCaps(), "Aa"));
}

TEST(NewStyle, followsTheTabsTemplate)
{
    // A random prefix gives this store preference keys of its own, so styles stored by other tests
    // cannot get in.
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    StyleStore favourites(key + ".styles", key + ".default", key + ".seeded", CaptionStyle::textPresets());
    // Adds a first new favorite, so the next one made from the same template has to take the
    // number 2.
    favourites.upsert(newStyle(favourites, true));

    const CaptionStyle caption = newStyle(favourites, false);
    const CaptionStyle favourite = newStyle(favourites, true);
    EXPECT_EQ(caption.name, "New Style");
    EXPECT_EQ(favourite.name, "New Favorite 2");
    EXPECT_NE(caption.id, favourite.id);
    EXPECT_FALSE(caption.id.isNull());

    // The fields in which the two templates may differ, as one tuple that can be compared at once.
    // The loop at the end checks the values they share.
    const auto fields = [](const CaptionStyle &s) {
        return std::tuple(s.fontName, s.fontSize, s.maxWidthFraction, s.backgroundEnabled, s.shadowEnabled,
                          s.outlineEnabled, s.uppercase, s.cornerRadius, s.padding, s.strokeWidth);
    };
    EXPECT_EQ(fields(caption),
              std::tuple(QString("system:semibold"), 54.0, 0.84, true, false, false, false, 18.0, 20.0, 4.0));
    EXPECT_EQ(fields(favourite),
              std::tuple(QString("InstrumentSans-Regular_SemiBold"), 76.0, 0.9, false, true, false, false,
                         18.0, 20.0, 4.0));
    for (const CaptionStyle &style : {caption, favourite}) {
        EXPECT_EQ(style.textColor, (RGBAColor {1, 1, 1, 1}));
        EXPECT_EQ(style.letterSpacing, 0);
        EXPECT_EQ(style.backgroundColor, (RGBAColor {0, 0, 0, 0.55}));
        EXPECT_EQ(style.shadowOpacity, 0.6);
        EXPECT_EQ(style.shadowRadius, 10);
        EXPECT_EQ(style.strokeColor, (RGBAColor {0, 0, 0, 1}));
    }
}

} // namespace

// Style previews: cached by every input, sized by the height and the widest allowed sample, and
// nothing for a sample that draws nothing or sizes that are not sizes.
#include "styles/widgets/StylePreviewImage.h"
#include "kit/Palette.h"
#include "model/overlays/CaptionStyle.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Shared by the tests that don't care which letters are drawn. It is short, so the size tests
// bring their own wide and narrow samples.
const QString sample = QStringLiteral("Aa");

// Returns the style by value, so a test can change one field of its copy and leave the other
// inputs equal to the reference image's. The cache test needs two calls to give the same id,
// because a different id alone is expected to make a new image.
CaptionStyle base()
{
    return CaptionStyle::presets().first();
}

} // namespace

TEST(StylePreviewImage, equalInputsGiveTheSameImageAndAnyChangeANewOne)
{
    // QImage copies that share their data have the same cacheKey, while an image painted anew gets
    // its own. Equal keys therefore prove that the cached image came back, which comparing pixels
    // could not.
    const std::optional<QImage> first = StylePreviewImage::image(base(), sample, 24, 80);
    ASSERT_TRUE(first);
    EXPECT_EQ(StylePreviewImage::image(base(), sample, 24, 80)->cacheKey(), first->cacheKey());

    // Each lambda starts from base() and departs from the reference call in one input, so a
    // failure names the input that the cache ignores. The name and the id count as well as what
    // affects the drawing.
    const std::initializer_list<std::pair<const char *, std::function<std::optional<QImage>()>>> changes {
        {"name",
         [] {
             CaptionStyle s = base();
             s.name += u'2';
             return StylePreviewImage::image(s, sample, 24, 80);
         }},
        {"id",
         [] {
             CaptionStyle s = base();
             s.id = QUuid::createUuid();
             return StylePreviewImage::image(s, sample, 24, 80);
         }},
        {"colour",
         [] {
             CaptionStyle s = base();
             s.textColor.red = 0.5;
             return StylePreviewImage::image(s, sample, 24, 80);
         }},
        {"stroke",
         [] {
             CaptionStyle s = base();
             s.strokeWidth += 1;
             return StylePreviewImage::image(s, sample, 24, 80);
         }},
        {"sample", [] { return StylePreviewImage::image(base(), QStringLiteral("Ab"), 24, 80); }},
        {"height", [] { return StylePreviewImage::image(base(), sample, 25, 80); }},
        {"width", [] { return StylePreviewImage::image(base(), sample, 24, 81); }},
    };
    for (const auto &[what, make] : changes) {
        const std::optional<QImage> other = make();
        ASSERT_TRUE(other) << what;
        EXPECT_NE(other->cacheKey(), first->cacheKey()) << what;
    }
}

TEST(StylePreviewImage, aWideSampleIsScaledToTheWidthAndCentredOnItsPlate)
{
    const double height = 22, maxWidth = 60.5;
    const std::optional<QImage> image = StylePreviewImage::image(
        base(), QStringLiteral("A sample far wider than the row allows"), height, maxWidth);
    ASSERT_TRUE(image);
    // The plate adds 14 to the width and 8 to the height: 60.5 + 14 = 74.5 rounds up to 75, and 22
    // + 8 = 30.
    EXPECT_EQ(image->deviceIndependentSize(), QSizeF(std::ceil(maxWidth + 14), height + 8));
    EXPECT_EQ(image->devicePixelRatio(), qGuiApp->devicePixelRatio());
    // Pixel coordinates are device pixels, so this is the second row from the top, within the
    // margin that the extra height leaves above the sample. The tolerance of 0.01 allows for
    // rounding to 8 bits, where one level is about 0.004.
    const QColor plate = image->pixelColor(image->width() / 2, 1);
    EXPECT_NEAR(plate.redF(), kit::colour(kit::Colour::raised).redF(), 0.01)
        << "the plate shows above the sample";
    EXPECT_EQ(image->pixelColor(0, 0).alpha(), 0) << "its corners are rounded";

    const std::optional<QImage> narrow
        = StylePreviewImage::image(base(), QStringLiteral("I"), height, maxWidth);
    ASSERT_TRUE(narrow);
    EXPECT_LT(narrow->deviceIndependentSize().width(), maxWidth + 14)
        << "a narrow sample is limited by the height";
    EXPECT_EQ(narrow->deviceIndependentSize().height(), height + 8);
}

TEST(StylePreviewImage, nothingForASampleThatDrawsNothingOrSizesThatAreNotSizes)
{
    struct Case
    {
        const char *what;
        QString sample;
        double height;
        double maxWidth;
    };
    // The bad sizes need different checks. A NaN compares false with everything, so a test for
    // height <= 0 alone would let it through, and 1e9 is finite and positive, so it takes an upper
    // limit to refuse it.
    for (const Case &c : std::initializer_list<Case> {
             {"blank", QStringLiteral(" \n\t"), 24, 80},
             {"empty", QString(), 24, 80},
             {"zero height", sample, 0, 80},
             {"negative width", sample, 24, -5},
             {"not a number", sample, std::nan(""), 80},
             {"infinite", sample, 24, INFINITY},
             {"absurd", sample, 1e9, 80},
         })
        EXPECT_FALSE(StylePreviewImage::image(base(), c.sample, c.height, c.maxWidth)) << c.what;
}

TEST(StylePreviewImage, stylesFromAHandEditedFileStillGiveAnImage)
{
    // Unlike a bad height or width, which gives no image, bad values inside the style must still
    // give one, from a font size of zero up to ten million.
    for (const double fontSize : {0.0, 1.0, 1e7}) {
        CaptionStyle style = base();
        style.fontSize = fontSize;
        style.padding = 1e6;
        // Red, green and alpha lie outside the range 0 to 1; blue alone is within it. The font
        // below is not installed either, so the text has to be drawn with a substitute.
        style.textColor = {2, -1, 0.5, 7};
        style.fontName = QStringLiteral("No-Such-Font");
        const std::optional<QImage> image = StylePreviewImage::image(style, sample, 24, 80);
        ASSERT_TRUE(image) << fontSize;
        // The width limit holds whatever the style asks for: the padding of a million must not
        // push the image past 80 + 14 = 94.
        EXPECT_LE(image->deviceIndependentSize().width(), 80 + 14) << fontSize;
    }
}

// The colour row: which swatch wears the ring, what a swatch click writes with and without
// opacity, and the well's dialog opened without blocking.
#include "styles/widgets/ColorRow.h"
#include "Bound.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using BoundColor = stylewidgets::Bound<RGBAColor>;

// Returns the index of the selected swatch, or -1 when none is. A second match is reported as a
// failure but does not stop the loop, so the last match is then returned.
int ringed(const ColorRow &row)
{
    int found = -1;
    for (int i = 0; i < int(ColorRow::swatches().size()); ++i) {
        if (row.isSelected(ColorRow::swatches()[size_t(i)])) {
            EXPECT_EQ(found, -1) << "two rings";
            found = i;
        }
    }
    return found;
}

} // namespace

TEST(ColorRow, theRingMarksTheSwatchWithinTwoHundredthsOnEveryChannel)
{
    struct Case
    {
        RGBAColor color;
        int swatch;
    };
    // Swatch 1 is (0, 0, 0), so a blue of 0.019 still matches it, while 0.98 in a single channel
    // already loses swatch 0. Alpha takes no part: 0.3 and 0.1 still match. Channels outside 0 to
    // 1 match no swatch.
    for (const Case &c : std::initializer_list<Case> {
             {{0.99, 0.99, 0.99, 1}, 0},
             {{0.97, 0.97, 0.97, 1}, -1},
             {{1, 1, 0.98, 1}, -1},
             {{0.01, 0.0, 0.019, 0.3}, 1},
             {{1.0, 0.85, 0.2, 0.1}, 3},
             {{0.55, 0.65, 1.0, 1}, 6},
             {{2, -1, 0.5, 7}, -1},
         }) {
        BoundColor bound {c.color};
        ColorRow row(QStringLiteral("Color"), bound.binding(), true, false);
        EXPECT_EQ(ringed(row), c.swatch) << c.color.red << " " << c.color.green << " " << c.color.blue;
    }
}

TEST(ColorRow, aSwatchKeepsTheAlphaOnlyWhenTheRowOffersOpacity)
{
    BoundColor background {{1, 1, 1, 0.55}};
    ColorRow withOpacity(QStringLiteral("Color"), background.binding(), true, false);
    QTest::mouseClick(withOpacity.swatchButton(1), Qt::LeftButton);
    EXPECT_EQ(background.value, (RGBAColor {0, 0, 0, 0.55}));
    // The ring moves with the write, without a refresh from outside.
    EXPECT_EQ(ringed(withOpacity), 1);

    BoundColor text {{1, 1, 1, 0.3}};
    ColorRow withoutOpacity(QStringLiteral("Color"), text.binding(), false, true);
    QTest::mouseClick(withoutOpacity.swatchButton(3), Qt::LeftButton);
    // The old alpha of 0.3 is replaced by 1, since a row without opacity offers no way to raise it
    // again.
    EXPECT_EQ(text.value, (RGBAColor {1.0, 0.85, 0.2, 1}));
}

TEST(ColorRow, theWellOpensADialogWithoutWaitingAndStoresTheChosenColoursSRGBComponents)
{
    for (const bool opacity : {true, false}) {
        BoundColor bound {{0.2, 0.4, 0.6, 0.5}};
        ColorRow row(QStringLiteral("Color"), bound.binding(), opacity, false);
        QTest::mouseClick(row.well(), Qt::LeftButton);
        QColorDialog *dialog = row.dialog();
        ASSERT_NE(dialog, nullptr) << "open() returned at once";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->testOption(QColorDialog::ShowAlphaChannel), opacity);
        EXPECT_NEAR(dialog->currentColor().blueF(), 0.6, 0.01);
        QTest::mouseClick(row.well(), Qt::LeftButton);
        EXPECT_EQ(row.dialog(), dialog) << "one dialog at a time";

        // The colour is given as hue, saturation and value, so the row has to convert it: hue 0 at
        // full saturation and value must arrive as red 1, green 0, blue 0.
        dialog->setCurrentColor(QColor::fromHsvF(0, 1, 1, 0.25));
        dialog->accept();
        // One write for the whole visit to the dialog, although the colour was set first and
        // accepted afterwards.
        EXPECT_EQ(bound.writes.size(), 1);
        EXPECT_NEAR(bound.value.red, 1, 1e-4);
        EXPECT_NEAR(bound.value.green, 0, 1e-4);
        EXPECT_NEAR(bound.value.blue, 0, 1e-4);
        // In 8 bits 0.25 becomes 64/255, about 0.251, which lies within the allowed 1/255. Without
        // the alpha channel the result is opaque whatever the dialog was given.
        EXPECT_NEAR(bound.value.alpha, opacity ? 0.25 : 1, 1.0 / 255) << "the dialog keeps 8 bits";
        EXPECT_EQ(ringed(row), -1);
    }
}

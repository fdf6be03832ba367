// The caption placement line: the percent text, the slider's range and what it writes, the
// segments hiding the slider while keeping the offset, and the two widths.
#include "viewer/widgets/PlacementControls.h"
#include "kit/widgets/controls/SegmentedPicker.h"
#include "viewer/PlacementSlider.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

#include <limits>

// Drives the placement controls through their own slider and segments and reads back the
// placement, the percent label and the change signal. An offset passed in is shown as it is, even
// outside the slider's range, and setPlacement() sends no signal. Moving the slider or clicking a
// segment does write the placement and signal it. The slider covers offsets from 0.02 to 0.45.
TEST(PlacementControls, percentIsTheOffsetRoundedHalvesAwayFromZero)
{
    struct Case
    {
        double offset;
        const char *text;
        int step;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // A step is 0.0001 above 0.02: 0.125 gives (0.125 - 0.02) × 10000 = 1050. Offsets out of range
    // stop the slider at an end while the text stays true, so 0.5 reads 50% at step 4300. NaN and
    // infinity show a dash at step 0.
    for (const Case &c :
         {Case {0.125, "13%", 1050}, Case {0.02, "2%", 0}, Case {0.45, "45%", 4300}, Case {0.5, "50%", 4300},
          Case {0.0, "0%", 0}, Case {-0.125, "-13%", 0}, Case {nan, "–%", 0}, Case {infinity, "–%", 0}}) {
        PlacementControls controls({CaptionPosition::bottom, c.offset});
        EXPECT_EQ(controls.percent()->text(), QString::fromUtf8(c.text)) << c.offset;
        EXPECT_EQ(controls.slider()->value(), c.step) << c.offset;
        EXPECT_EQ(PlacementSlider::percentText(c.offset), QString::fromUtf8(c.text));
    }
}

TEST(PlacementControls, slidingWritesTheOffsetAndShowingNeverDoes)
{
    PlacementControls controls({CaptionPosition::bottom, 0.5});
    QSignalSpy changes(&controls, &PlacementControls::placementChanged);
    // Besides testing for silence, this moves the slider to 0. The offset 0.5 had it at the top
    // already, and a QSlider sends no valueChanged when set to the value it has.
    controls.setPlacement({CaptionPosition::bottom, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(changes.size(), 0);

    controls.slider()->setValue(PlacementSlider::steps);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_DOUBLE_EQ(controls.placement().verticalOffset, 0.45);
    EXPECT_EQ(controls.percent()->text(), QStringLiteral("45%"));
    controls.slider()->setValue(0);
    EXPECT_DOUBLE_EQ(controls.placement().verticalOffset, 0.02);
}

TEST(PlacementControls, topAndMiddleHideTheSliderAndKeepTheOffset)
{
    PlacementControls controls({CaptionPosition::bottom, 0.3});
    // isVisible() is false for children of a window that is not shown, so without this the hidden
    // checks would pass for the wrong reason.
    controls.show();
    QSignalSpy changes(&controls, &PlacementControls::placementChanged);
    for (CaptionPosition position : {CaptionPosition::top, CaptionPosition::center}) {
        controls.segment(position)->click();
        EXPECT_EQ(controls.placement(), (CaptionPlacement {position, 0.3}));
        EXPECT_FALSE(controls.slider()->isVisible());
        EXPECT_FALSE(controls.percent()->isVisible());
    }
    controls.segment(CaptionPosition::bottom)->click();
    EXPECT_TRUE(controls.slider()->isVisible());
    EXPECT_EQ(controls.percent()->text(), QStringLiteral("30%"));
    // One signal for each of the three clicks; hiding and showing the slider adds none.
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(controls.segment(CaptionPosition::center)->text(), QStringLiteral("Middle"));
}

TEST(PlacementControls, compactPickerIsNarrower)
{
    PlacementControls regular({}), compact({}, PlacementControls::Width::compact);
    EXPECT_EQ(regular.picker()->width(), 220);
    EXPECT_EQ(compact.picker()->width(), 190);
    EXPECT_EQ(regular.picker()->toolTip(), QStringLiteral("Where captions sit in the frame"));
}

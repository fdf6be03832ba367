// The style slider: its value text, a bound value outside the range, and writes on every step.
#include "styles/widgets/StyleSlider.h"
#include "Bound.h"

#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Format = StyleSlider::Format;

using BoundValue = stylewidgets::Bound<double>;

} // namespace

TEST(StyleSlider, valueTextRoundsPercentHalvesAwayFromZeroAndFormatsNumbersWithTheirUnit)
{
    struct Case
    {
        double value;
        Format format;
        int decimals;
        const char *unit;
        const char *expected;
    };
    // 0.125 is exact in binary, so it makes exactly 12.5 percent, a true half: rounding to even
    // would give 12, and away from zero gives 13, or -13 for the negative. The 1e7 row rules out
    // exponents and group separators in the text.
    for (const Case &c : std::initializer_list<Case> {
             {0.84, Format::percent, 0, "", "84%"},
             {0.125, Format::percent, 0, "", "13%"},
             {0.4, Format::percent, 0, "", "40%"},
             {0.55, Format::percent, 0, "", "55%"},
             {-0.125, Format::percent, 0, "", "-13%"},
             {48, Format::number, 0, "pt", "48pt"},
             {48.6, Format::number, 0, "pt", "49pt"},
             {1.5, Format::number, 1, "s", "1.5s"},
             {-2, Format::number, 0, "pt", "-2pt"},
             {200, Format::number, 0, "pt", "200pt"},
             {1e7, Format::number, 0, "pt", "10000000pt"},
             {12, Format::number, 0, "", "12"},
         }) {
        // The slider's range is 0 to 1 in each row, yet values such as 48 and 200 are expected
        // unchanged, so the label must come from the bound value and not from the knob's position.
        BoundValue bound {c.value};
        const StyleSlider slider(QStringLiteral("T"), bound.binding(), 0, 1, QString::fromLatin1(c.unit),
                                 c.format, c.decimals);
        EXPECT_EQ(slider.label(), QString::fromLatin1(c.expected)) << c.value;
    }
}

TEST(StyleSlider, aValueOutsideTheRangeShowsItselfWithTheKnobAtTheEndAndIsNotWrittenBack)
{
    BoundValue bound {200};
    StyleSlider slider(QStringLiteral("Size"), bound.binding(), 24, 120, QStringLiteral("pt"), Format::number,
                       0);
    EXPECT_EQ(slider.slider()->value(), StyleSlider::steps);
    EXPECT_EQ(slider.label(), QStringLiteral("200pt"));
    // This sets the value behind the slider's back, without going through the binding, so the
    // slider learns of it only on refresh().
    bound.value = 0;
    slider.refresh();
    EXPECT_EQ(slider.slider()->value(), 0);
    EXPECT_EQ(slider.label(), QStringLiteral("0pt"));
    // Moving the knob to an end, on construction or on refresh, must not count as a person's
    // change. Otherwise merely showing 200 would overwrite it with 120.
    EXPECT_TRUE(bound.writes.isEmpty());
}

TEST(StyleSlider, everyStepThePersonMakesIsWrittenAtOnce)
{
    BoundValue bound {60};
    StyleSlider slider(QStringLiteral("Size"), bound.binding(), 24, 120, QStringLiteral("pt"), Format::number,
                       0);
    // The End key moves the knob to the last step, which must map to the top of the range exactly,
    // and one key press must make one write.
    QTest::keyClick(slider.slider(), Qt::Key_End);
    EXPECT_EQ(bound.writes, QList<double> {120});
    QTest::keyClick(slider.slider(), Qt::Key_Home);
    QTest::keyClick(slider.slider(), Qt::Key_PageUp);
    ASSERT_EQ(bound.writes.size(), 3);
    EXPECT_EQ(bound.writes[1], 24);
    // How far Page Up moves depends on the slider's page step, so the test asks only that the
    // value rises from 24. The label is then checked against the value that was really written.
    EXPECT_GT(bound.writes[2], 24);
    EXPECT_EQ(slider.label(), QString::asprintf("%.0fpt", bound.writes[2]));
    const double written = bound.writes[2];
    slider.refresh();
    EXPECT_EQ(bound.writes.size(), 3) << "a refresh writes nothing";
    EXPECT_EQ(bound.value, written);
}

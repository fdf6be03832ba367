// The switch and its labelled row: a person's click or space key flips it and is told; a value set
// by the program shows without telling the row's listeners; a disabled switch ignores both.
#include "kit/widgets/controls/Switch.h"
#include "kit/widgets/controls/SwitchRow.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

enum class Gesture { click, spaceKey };

// QTest sends both gestures to the button itself. With no position given, the click lands at the
// button's centre.
void perform(QAbstractButton &button, Gesture gesture)
{
    if (gesture == Gesture::click)
        QTest::mouseClick(&button, Qt::LeftButton);
    else
        QTest::keyClick(&button, Qt::Key_Space);
}

} // namespace

class SwitchGesture : public testing::TestWithParam<Gesture>
{
};

TEST_P(SwitchGesture, flipsTheSwitchBothWaysAndTellsEachTime)
{
    kit::Switch toggle(QStringLiteral("Visible"));
    toggle.show();
    toggle.setFocus();
    // The spy records only what is emitted once it exists, so it has to stand before the first
    // gesture.
    QSignalSpy clicks(&toggle, &QAbstractButton::clicked);
    perform(toggle, GetParam());
    EXPECT_TRUE(toggle.isChecked());
    perform(toggle, GetParam());
    EXPECT_FALSE(toggle.isChecked());
    ASSERT_EQ(clicks.size(), 2);
    // The signal carries the state after the flip: on for the first gesture, off for the second.
    EXPECT_TRUE(clicks.at(0).at(0).toBool());
    EXPECT_FALSE(clicks.at(1).at(0).toBool());
}

TEST_P(SwitchGesture, aDisabledSwitchStaysAsItIs)
{
    kit::Switch toggle(QStringLiteral("Visible"));
    toggle.show();
    toggle.setFocus();
    // Focus is asked for first, because a disabled widget cannot take it.
    toggle.setEnabled(false);
    QSignalSpy clicks(&toggle, &QAbstractButton::clicked);
    perform(toggle, GetParam());
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_TRUE(clicks.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Gestures, SwitchGesture, testing::Values(Gesture::click, Gesture::spaceKey));

TEST(SwitchRow, onlyAPersonsFlipReachesToggledNotAValueTheProgramShows)
{
    kit::SwitchRow row(QStringLiteral("Magnetic"));
    row.show();
    QSignalSpy toggled(&row, &kit::SwitchRow::toggled);
    row.setChecked(true);
    EXPECT_TRUE(row.isChecked());
    EXPECT_TRUE(toggled.isEmpty());

    // The row is already on, so this click turns it off. The spy was still empty before it, so the
    // single signal counted below comes from the click alone.
    QTest::mouseClick(row.button(), Qt::LeftButton);
    EXPECT_FALSE(row.isChecked());
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_FALSE(toggled.at(0).at(0).toBool());
}

TEST(SwitchRow, isFoundByItsTitleAndHidesAnEmptyCaption)
{
    QWidget panel;
    auto *row = new kit::SwitchRow(QStringLiteral("Duck others"), &panel);
    row->setCaption(QStringLiteral("Lowers the other tracks while this one plays"));
    panel.show();
    // Row and button share one object name, so the type given to findChild is what picks out the
    // row.
    EXPECT_EQ(panel.findChild<kit::SwitchRow *>(QStringLiteral("Duck others")), row);
    EXPECT_EQ(row->button()->objectName(), QStringLiteral("Duck others"));
    // Looks for a visible label whose text equals the current caption. A label left visible with
    // empty text would therefore still count as shown. The panel must be showing, since isVisible
    // is false under a hidden parent.
    const auto captionShown = [row] {
        for (const QLabel *label : row->findChildren<QLabel *>())
            if (label->text() == row->caption() && label->isVisible())
                return true;
        return false;
    };
    EXPECT_TRUE(captionShown());
    row->setCaption({});
    EXPECT_FALSE(captionShown());
}

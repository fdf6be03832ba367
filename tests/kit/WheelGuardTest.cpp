// With the guard on, the wheel over a pop-up list, a slider or a stepper that lacks the focus
// scrolls the panel they sit in and leaves their value; once a control has the focus it takes the
// wheel.
#include "kit/widgets/theme/WheelGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One notch of the wheel, away from the person, at the middle of `widget`. Qt hands a wheel event
// made in a test to its receiver alone; one from the window system goes on to the parents of a
// widget that ignores it, as this one does.
void turnWheel(QWidget &widget)
{
    const QPointF global = widget.mapToGlobal(QRectF(widget.rect()).center());
    for (QWidget *receiver = &widget; receiver; receiver = receiver->parentWidget()) {
        const QPointF local = receiver->mapFromGlobal(global);
        QWheelEvent notch(local, global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        notch.ignore();
        QApplication::sendEvent(receiver, &notch);
        if (notch.isAccepted() || receiver->isWindow())
            return;
    }
}

// A scroll area whose column starts with the three controls and runs on far below them.
struct Panel
{
    Panel()
    {
        kit::guardControlsFromWheel(*qApp);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        list = new QComboBox;
        list->addItems({QStringLiteral("Inter"), QStringLiteral("Lora"), QStringLiteral("Mono")});
        slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setValue(50);
        stepper = new QSpinBox;
        stepper->setValue(5);
        elsewhere = new QLineEdit;
        layout->addWidget(elsewhere);
        layout->addWidget(list);
        layout->addWidget(slider);
        layout->addWidget(stepper);
        layout->addSpacing(2000);
        area.setWidget(column);
        area.resize(240, 300);
        area.show();
        area.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
        elsewhere->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([this] { return elsewhere->hasFocus(); }, 60000));
    }

    QScrollArea area;
    QComboBox *list = nullptr;
    QSlider *slider = nullptr;
    QSpinBox *stepper = nullptr;
    QLineEdit *elsewhere = nullptr;
};

struct Control
{
    const char *name;
    std::function<QWidget *(Panel &)> widget;
    std::function<int(Panel &)> value;
};

class WheelGuard : public testing::TestWithParam<Control>
{
};

} // namespace

TEST_P(WheelGuard, anUnfocusedControlLeavesTheWheelToItsPanel)
{
    Panel panel;
    QWidget *control = GetParam().widget(panel);
    const int before = GetParam().value(panel);
    EXPECT_NE(control->focusPolicy(), Qt::WheelFocus) << "the wheel would give it the focus";

    turnWheel(*control);
    EXPECT_EQ(GetParam().value(panel), before) << "the value changed under the wheel";
    EXPECT_GT(panel.area.verticalScrollBar()->value(), 0) << "the panel did not scroll";

    const int scrolled = panel.area.verticalScrollBar()->value();
    control->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }, 60000));
    turnWheel(*control);
    EXPECT_NE(GetParam().value(panel), before) << "the focused control did not take the wheel";
    EXPECT_EQ(panel.area.verticalScrollBar()->value(), scrolled);
}

INSTANTIATE_TEST_SUITE_P(Controls, WheelGuard,
                         testing::Values(Control {"popUpList", [](Panel &p) -> QWidget * { return p.list; },
                                                  [](Panel &p) { return p.list->currentIndex(); }},
                                         Control {"slider", [](Panel &p) -> QWidget * { return p.slider; },
                                                  [](Panel &p) { return p.slider->value(); }},
                                         Control {"stepper", [](Panel &p) -> QWidget * { return p.stepper; },
                                                  [](Panel &p) { return p.stepper->value(); }}),
                         [](const testing::TestParamInfo<Control> &info) { return info.param.name; });

// The inspector form controls on their own: what reaches the callbacks for each way a person
// changes a slider or a field, and how rows and sections read.
#include "inspectors/FieldNumber.h"
#include "inspectors/widgets/DetailRow.h"
#include "inspectors/widgets/LabeledSlider.h"
#include "inspectors/widgets/NumberField.h"
#include "inspectors/widgets/SidebarSection.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

struct Call
{
    double value;
    bool editing;

    bool operator==(const Call &) const = default;
};

// A slider whose caller applies every value at once, as the inspector's commands do.
struct SliderTest : testing::Test
{
    SliderTest()
    {
        slider.setValue(0.5, QStringLiteral("50%"));
        slider.resize(200, 40);
    }

    int live() const
    {
        return int(std::count_if(calls.begin(), calls.end(), [](const Call &c) { return c.editing; }));
    }
    int final() const { return int(calls.size()) - live(); }

    QList<Call> calls;
    LabeledSlider slider {{QStringLiteral("Clip volume"), 0, 1, [](double v) { return v; },
                           [](double p) { return p; },
                           [this](double value, bool editing) {
                               calls.append({value, editing});
                               slider.setValue(value, QString::number(value));
                           }}};
};

TEST_F(SliderTest, aDragIsLiveCallsAndOneFinalCallWithTheLastValue)
{
    QSlider *bar = slider.slider();
    bar->setSliderDown(true);
    EXPECT_TRUE(calls.isEmpty()) << "the gesture's start makes no call";
    for (const double position : {0.6, 0.7, 0.25})
        bar->setSliderPosition(slider.stepOf(position));
    bar->setSliderDown(false);
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(live(), 3);
    EXPECT_EQ(calls.last(), (Call {0.25, false}));
}

TEST_F(SliderTest, aClickOnTheGrooveTheWheelAndAKeyEachEndTheirGesture)
{
    QSlider *bar = slider.slider();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(live(), 1);
    EXPECT_EQ(final(), 1);

    QWheelEvent wheel(QPointF(50, 10), QPointF(50, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    EXPECT_EQ(live(), 2);
    EXPECT_EQ(final(), 2);

    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(live(), 3);
    EXPECT_EQ(final(), 3);
    EXPECT_EQ(calls.last().value, slider.value());
}

TEST_F(SliderTest, valuesFromTheModelMakeNoCalls)
{
    slider.setValue(0.9, QStringLiteral("90%"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(slider.display(), QStringLiteral("90%"));
    EXPECT_EQ(slider.slider()->value(), slider.stepOf(0.9));
}

// A field in a window beside a button that takes the focus away.
struct FieldTest : testing::Test
{
    FieldTest()
    {
        auto *layout = new QVBoxLayout(&window);
        field = new NumberField({QStringLiteral("X"), QStringLiteral("%"), [this](double n) {
                                     commits.push_back(n);
                                     if (applies)
                                         field->setValue(n);
                                 }});
        other = new QPushButton(QStringLiteral("Other"));
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The window gives its first field the focus when it opens; each test starts elsewhere.
    void SetUp() override { focus(other); }

    void focus(QWidget *widget)
    {
        widget->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }, 5000));
    }

    void type(const QString &text)
    {
        focus(field->edit());
        field->edit()->selectAll();
        QTest::keyClicks(field->edit(), text);
    }

    QString text() const { return field->edit()->text(); }

    QWidget window;
    NumberField *field = nullptr;
    QPushButton *other = nullptr;
    // A vector: comparing two empty QLists passes a null pointer to memcmp.
    std::vector<double> commits;
    bool applies = true;
};

TEST_F(FieldTest, typedTextsCommitOnceOrComeBackAsTheValue)
{
    const struct
    {
        const char *typed;
        std::optional<double> commit;
    } rows[] = {{"50%", 50},  {" 7 % ", 7}, {"1,5", {}}, {"1e2", 100},  {"-0", {}},
                {"word", {}}, {"nan", {}},  {"inf", {}}, {"0x1p3", {}}, {"1e999", {}}};
    for (const auto &row : rows) {
        field->setValue(0);
        commits.clear();
        type(QString::fromLatin1(row.typed));
        QTest::keyClick(field->edit(), Qt::Key_Return);
        focus(other);
        EXPECT_EQ(commits, row.commit ? std::vector<double> {*row.commit} : std::vector<double> {})
            << row.typed;
        EXPECT_EQ(text(), formatFieldNumber(row.commit.value_or(0))) << row.typed;
    }
}

TEST_F(FieldTest, returnKeepsTheTypedTextUntilFocusLeaves)
{
    type(QStringLiteral("12"));
    QTest::keyClick(field->edit(), Qt::Key_Return);
    EXPECT_EQ(commits, std::vector<double> {12});
    EXPECT_EQ(text(), QStringLiteral("12"));
    EXPECT_TRUE(field->edit()->hasFocus());
    focus(other);
    EXPECT_EQ(commits, std::vector<double> {12});
    EXPECT_EQ(text(), QStringLiteral("12.0"));
}

TEST_F(FieldTest, typedTextSurvivesAnOutsideChangeWhileFocused)
{
    type(QStringLiteral("4"));
    field->setValue(9);
    EXPECT_EQ(text(), QStringLiteral("4"));
    focus(other);
    EXPECT_EQ(commits, std::vector<double> {4});
}

TEST_F(FieldTest, tabbingThroughARoundedValueCommitsNothing)
{
    field->setValue(12.345);
    EXPECT_EQ(text(), QStringLiteral("12.3"));
    focus(field->edit());
    focus(other);
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(field->value(), 12.345);
}

TEST_F(FieldTest, anIgnoredCommitShowsTheValueOnceFocusLeaves)
{
    applies = false;
    field->setValue(3);
    type(QStringLiteral("8"));
    QTest::keyClick(field->edit(), Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("8"));
    focus(other);
    EXPECT_EQ(text(), QStringLiteral("3.0"));
}

TEST(DetailRow, aLongValueKeepsItsEndsOnOneLine)
{
    DetailRow row(QStringLiteral("File"));
    const QString name
        = QStringLiteral("start-") + QString(5000, QLatin1Char('x')) + QStringLiteral("-end.mov");
    row.setValue(name);
    row.resize(222, row.sizeHint().height());
    const QString shown = row.shownValue();
    EXPECT_LT(shown.size(), 100);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("st")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".mov")));
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_LT(row.sizeHint().height(), 2 * QFontMetrics(row.font()).height() + 4);
    EXPECT_LE(row.sizeHint().width(), 400);
}

TEST(SidebarSection, showsItsTitleInCapitalsEvenWhenEmpty)
{
    SidebarSection section(QStringLiteral("Details"));
    EXPECT_EQ(section.shownTitle(), QStringLiteral("DETAILS"));
    EXPECT_EQ(section.objectName(), QStringLiteral("Details"));
}

} // namespace

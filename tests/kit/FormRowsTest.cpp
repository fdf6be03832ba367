// The kit's form rows on their own: what reaches the callbacks for each way a person changes a
// slider, how rows and sections read, and what the note field does with Return and long text.
#include "kit/widgets/SidebarSection.h"
#include "kit/widgets/controls/DetailRow.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "kit/widgets/controls/NoteEdit.h"

#include <algorithm>

#include <QApplication>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Equality compares the doubles exactly, so expected values have to survive the trip through the
// slider's steps unchanged.
struct Call
{
    double value;
    bool editing;

    bool operator==(const Call &) const = default;
};

// A slider whose caller applies every value at once, as the inspector's commands do.
struct SliderTest : testing::Test
{
    // Setting the starting value leaves `calls` empty, which the tests that count from zero rely
    // on.
    SliderTest()
    {
        slider.setValue(0.5, QStringLiteral("50%"));
        slider.resize(200, 40);
    }

    int live() const
    {
        return int(std::count_if(calls.begin(), calls.end(), [](const Call &c) { return c.editing; }));
    }
    // Whatever is not live is final: four calls with three live leave one.
    int final() const { return int(calls.size()) - live(); }

    // Declared before `slider`, so the list exists before the callback that appends to it and
    // outlives it.
    QList<Call> calls;
    // Both mappings are the identity over 0 to 1, so a position in these tests is also the value
    // reported.
    LabeledSlider slider {{QStringLiteral("Clip volume"), 0, 1, [](double v) { return v; },
                           [](double p) { return p; },
                           [this](double value, bool editing) {
                               // The call is recorded before the value is set back. Setting it
                               // from inside the callback must not trigger another call, or the
                               // counts would grow and the callback would recurse.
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
    // Letting go repeats the last position as the final call: 0.6, 0.7 and 0.25 arrive live, then
    // 0.25 once more with `editing` false, four in all.
    bar->setSliderDown(false);
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(live(), 3);
    EXPECT_EQ(calls.last(), (Call {0.25, false}));
}

TEST_F(SliderTest, aClickOnTheGrooveTheWheelAndAKeyEachEndTheirGesture)
{
    QSlider *bar = slider.slider();
    // The action runs without a press or release of the handle, so the slider has to end this
    // gesture itself. The counts in this test add up: each kind of input brings one live and one
    // final call.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(live(), 1);
    EXPECT_EQ(final(), 1);

    // An angle delta of 120 is one notch of an ordinary wheel. `sendEvent` delivers it before
    // returning, so the counts can be read at once.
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
    // The handle has to follow the model too, not just the text beside it.
    EXPECT_EQ(slider.slider()->value(), slider.stepOf(0.9));
}

TEST(DetailRow, aLongValueKeepsItsEndsOnOneLine)
{
    DetailRow row(QStringLiteral("File"));
    // 5014 characters, far more than 222 pixels can hold, so the middle has to give way while the
    // start and the extension stay.
    const QString name
        = QStringLiteral("start-") + QString(5000, QLatin1Char('x')) + QStringLiteral("-end.mov");
    row.setValue(name);
    row.resize(222, row.sizeHint().height());
    const QString shown = row.shownValue();
    EXPECT_LT(shown.size(), 100);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("st")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".mov")));
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    // Less than two lines of text plus a small allowance, which a wrapped value would exceed. The
    // width limit below keeps a long name from forcing its container wide.
    EXPECT_LT(row.sizeHint().height(), 2 * QFontMetrics(row.font()).height() + 4);
    EXPECT_LE(row.sizeHint().width(), 400);
}

TEST(SidebarSection, showsItsTitleInCapitalsEvenWhenEmpty)
{
    SidebarSection section(QStringLiteral("Details"));
    EXPECT_EQ(section.shownTitle(), QStringLiteral("DETAILS"));
    // The object name keeps the spelling it was given, so a lookup by name must use "Details" and
    // not the capitals shown.
    EXPECT_EQ(section.objectName(), QStringLiteral("Details"));
}

TEST(NoteEdit, returnSubmitsAndShiftReturnStartsALine)
{
    NoteEdit note;
    note.resize(200, note.height());
    QSignalSpy submitted(&note, &NoteEdit::submitted);
    QTest::keyClicks(&note, QStringLiteral("one"));
    QTest::keyClick(&note, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&note, QStringLiteral("two"));
    EXPECT_EQ(submitted.count(), 0);
    EXPECT_EQ(note.toPlainText(), QStringLiteral("one\ntwo"));
    QTest::keyClick(&note, Qt::Key_Return);
    // `Key_Enter` is the keypad's key and must submit just as Return does, hence two submissions.
    QTest::keyClick(&note, Qt::Key_Enter);
    EXPECT_EQ(submitted.count(), 2);
    EXPECT_EQ(note.toPlainText(), QStringLiteral("one\ntwo")) << "Return adds no line";
}

TEST(NoteEdit, growsWithItsLinesUpToFour)
{
    NoteEdit note;
    note.resize(200, note.height());
    const int line = note.fontMetrics().lineSpacing();
    // The height of an empty note, which already has room for one line; the expected heights below
    // build on it.
    const int one = note.height();
    const struct
    {
        int lines;
        // The lines visible at once, capped at four. The row of three after the row of nine checks
        // that the field shrinks again.
        int shown;
    } cases[] = {{1, 1}, {2, 2}, {4, 4}, {9, 4}, {3, 3}};
    for (const auto &c : cases) {
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QStringLiteral("line %1").arg(i);
        note.setPlainText(lines.join(QLatin1Char('\n')));
        // Each shown line after the first adds one line spacing: nine lines show four, so the
        // height is `one` plus three spacings.
        EXPECT_EQ(note.height(), one + (c.shown - 1) * line) << c.lines << " lines";
        EXPECT_EQ(note.sizeHint().height(), note.height());
    }
}

} // namespace

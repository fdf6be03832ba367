// A framed text area: the card's edge under its see-through viewport takes the accent while the
// area has the keyboard focus and goes back when the focus leaves.
#include "kit/widgets/theme/Fields.h"
#include "kit/Palette.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The colour halfway down the area's left edge, where the card's edge runs.
QColor edgeOf(QWidget &area)
{
    return area.grab().toImage().pixelColor(0, area.height() / 2);
}

bool accented(const QColor &colour)
{
    return colour.blue() > colour.red() + 60;
}

} // namespace

TEST(FrameField, theEdgeTakesTheAccentWhileTheAreaHasTheFocus)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *words = new QPlainTextEdit(QStringLiteral("Big news"));
    auto *other = new QLineEdit;
    column->addWidget(words);
    column->addWidget(other);
    kit::frameField(*words);
    window.resize(240, 160);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 60000));
    EXPECT_FALSE(accented(edgeOf(*words))) << "unfocused";
    words->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return words->hasFocus(); }, 60000));
    EXPECT_TRUE(accented(edgeOf(*words))) << "focused";
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 60000));
    EXPECT_FALSE(accented(edgeOf(*words))) << "the focus gone again";
}

// One-line elided text: cut at the end or in the middle when narrower than its text, whole when it
// fits, with the whole text as its tooltip only while it is cut.
#include "kit/widgets/ElidedText.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

const QString path = QStringLiteral("/home/ana/Videos/Lisbon trip/alfama sunset final.mov");

struct Case
{
    const char *name;
    Qt::TextElideMode mode;
    bool narrow;
    bool keepsStart, keepsEnd;
};

} // namespace

TEST(ElidedText, cutsWhereItsModeSaysOnlyWhenTooNarrowAndShowsTheWholeTextAsTooltip)
{
    const Case cases[] = {
        {"a name, wide", Qt::ElideRight, false, true, true},
        {"a name, narrow", Qt::ElideRight, true, true, false},
        {"a path, wide", Qt::ElideMiddle, false, true, true},
        {"a path, narrow", Qt::ElideMiddle, true, true, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        kit::ElidedText text(row.mode);
        text.setText(path);
        text.show();
        text.resize(row.narrow ? text.sizeHint().width() / 2 : text.sizeHint().width(),
                    text.sizeHint().height());
        const QString shown = text.shownText();
        EXPECT_EQ(text.text(), path);
        EXPECT_EQ(text.isElided(), row.narrow);
        EXPECT_EQ(shown.contains(QChar(0x2026)), row.narrow);
        EXPECT_EQ(shown.startsWith(QStringLiteral("/home")), row.keepsStart);
        EXPECT_EQ(shown.endsWith(QStringLiteral(".mov")), row.keepsEnd);
        EXPECT_EQ(text.toolTip(), row.narrow ? path : QString());
    }
}

TEST(ElidedText, aWiderViewDropsTheTooltipAndLineBreaksShowAsSpaces)
{
    kit::ElidedText text;
    text.setText(QStringLiteral("Ana\nSilva"));
    text.show();
    EXPECT_EQ(text.text(), QStringLiteral("Ana Silva"));
    text.resize(text.minimumSizeHint().width(), text.sizeHint().height());
    EXPECT_EQ(text.toolTip(), QStringLiteral("Ana Silva"));
    text.resize(text.sizeHint());
    EXPECT_EQ(text.shownText(), QStringLiteral("Ana Silva"));
    EXPECT_TRUE(text.toolTip().isEmpty());
}

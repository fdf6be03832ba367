// Text clamped to a number of lines: wrapped while it fits, cut with "…" at the last line's end when
// it runs on, top-aligned in a height that follows the width, the whole text as tooltip while cut.
#include "kit/widgets/text/ClampedText.h"

#include "kit/TypeScale.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

TEST(ClampedText, wrapsUpToItsLinesAndCutsTheRestWithAnEllipsis)
{
    const QString sentence = QStringLiteral("Tram 28 climbs through Alfama past the cathedral ");
    const struct
    {
        const char *name;
        QString text;
        qsizetype lines;
        bool cut;
    } cases[] = {
        {"a short title", QStringLiteral("Big news"), 1, false},
        {"two lines' worth", sentence + QStringLiteral("at dawn"), 2, false},
        {"three hundred characters", sentence.repeated(6), 2, true},
        {"one unbroken word", QString(300, QLatin1Char('x')), 2, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        kit::ClampedText text(kit::font(kit::TextRole::headline), 2);
        text.setText(row.text);
        const int width = text.fontMetrics().horizontalAdvance(sentence) * 3 / 4;
        text.resize(width, text.heightForWidth(width));
        const QStringList lines = text.linesAt(width);
        EXPECT_EQ(lines.size(), row.lines) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(text.isClamped(), row.cut);
        EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), row.cut);
        EXPECT_EQ(text.heightForWidth(width), int(row.lines) * text.fontMetrics().lineSpacing());
        EXPECT_EQ(text.toolTip(), row.cut ? row.text : QString());
        for (const QString &line : lines)
            EXPECT_LE(text.fontMetrics().horizontalAdvance(line), width) << line.toStdString();
    }
}

} // namespace

#include "BarRowLayout.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "model/overlays/CaptionBar.h"
#include "model/text/TimeFormat.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace BarRowLayout {

namespace {

constexpr int sideMargin = 8, verticalPadding = 3, spacing = 10;
constexpr int timeWidth = 52, menuWidth = 22, maxLines = 4;
// Four lines never hold more than this many characters at any width the sidebar has, so a bar
// of a hundred thousand characters is laid out by its start alone.
constexpr int shownCharacters = 1000;
// The field's own inner margin above and below its lines.
constexpr int fieldMargin = 2;

QFont startFont()
{
    return kit::monoDigits(kit::TextRole::subheadline, kit::Weight::bold);
}

QFont endFont()
{
    return kit::monoDigits(kit::TextRole::caption);
}

int timeColumnHeight()
{
    return QFontMetrics(startFont()).height() + 1 + QFontMetrics(endFont()).height();
}

// The lines of `text` at `width`, at most `limit` of them.
QList<QTextLine> layoutLines(QTextLayout &layout, int width, int limit)
{
    QList<QTextLine> lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    while (lines.size() < limit) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
        lines.append(line);
    }
    layout.endLayout();
    return lines;
}

QStaticText staticText(const QString &text, const QFont &font)
{
    QStaticText prepared(text);
    // Words are shown as typed: a caption reading "<b>" is no markup.
    prepared.setTextFormat(Qt::PlainText);
    prepared.prepare({}, font);
    return prepared;
}

// The words as lines placed from the words' top left corner: four at most, the last cut short
// with an ellipsis when more would follow.
QList<Drawing::Piece> wordLines(const QString &text, int width)
{
    const QFont font = textFont();
    QTextLayout layout(text.left(shownCharacters), font);
    const QList<QTextLine> lines = layoutLines(layout, width, maxLines + 1);
    QList<Drawing::Piece> pieces;
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), maxLines); ++i) {
        const QTextLine &line = lines.at(i);
        QString words = text.mid(line.textStart(), line.textLength());
        if (i == maxLines - 1 && lines.size() > maxLines) {
            const QString rest = text.mid(line.textStart()).left(shownCharacters);
            words = QFontMetrics(font).elidedText(rest.simplified(), Qt::ElideRight, width);
        }
        // A line ends at a line break, which is no glyph to draw.
        while (words.endsWith(QLatin1Char('\n')) || words.endsWith(QChar::LineSeparator))
            words.chop(1);
        pieces.append({line.position(), staticText(words, font)});
    }
    return pieces;
}

} // namespace

Parts parts(const QRect &row)
{
    const QRect inner = row.adjusted(sideMargin, verticalPadding, -sideMargin, -verticalPadding);
    Parts result;
    result.time = QRect(inner.left(), inner.top(), timeWidth, timeColumnHeight());
    result.menu = QRect(inner.right() - menuWidth + 1, inner.top(), menuWidth, menuWidth);
    const int textLeft = result.time.right() + 1 + spacing;
    result.text = QRect(textLeft, inner.top(), result.menu.left() - spacing - textLeft, inner.height());
    return result;
}

QFont textFont()
{
    return kit::font(kit::TextRole::callout);
}

int textHeight(int lines)
{
    return lines * QFontMetrics(textFont()).lineSpacing() + 2 * fieldMargin;
}

int lineCount(const QString &text, int width)
{
    if (text.isEmpty())
        return 1;
    QTextLayout layout(text.left(shownCharacters), textFont());
    return int(std::clamp<qsizetype>(layoutLines(layout, width, maxLines).size(), 1, maxLines));
}

int rowHeight(const QString &text, int rowWidth)
{
    const int width = parts(QRect(0, 0, rowWidth, 100)).text.width();
    return std::max(timeColumnHeight(), textHeight(lineCount(text, width))) + 2 * verticalPadding;
}

Drawing layOut(const CaptionBar &bar, int rowWidth, Words words)
{
    const Parts at = parts(QRect(0, 0, rowWidth, 100));
    const QRect area = at.text.adjusted(0, fieldMargin, 0, -fieldMargin);
    Drawing drawing;
    drawing.text = bar.text;
    drawing.start = bar.start;
    drawing.end = bar.end;
    drawing.rowWidth = rowWidth;
    drawing.words = words;
    drawing.startTime = {at.time.topLeft(), staticText(formatTimecode(bar.start), startFont())};
    drawing.endTime = {QPointF(at.time.left(), at.time.top() + QFontMetrics(startFont()).height() + 1),
                       staticText(formatTimecode(bar.end), endFont())};
    if (words == Words::hidden)
        return drawing;
    drawing.placeholder = bar.text.isEmpty();
    const QString shown = drawing.placeholder ? QStringLiteral("Caption") : bar.text;
    drawing.lines = drawing.placeholder ? QList<Drawing::Piece> {{{}, staticText(shown, textFont())}}
                                        : wordLines(shown, area.width());
    for (Drawing::Piece &line : drawing.lines)
        line.at += area.topLeft();
    return drawing;
}

bool draws(const Drawing &drawing, const CaptionBar &bar, int rowWidth, Words words)
{
    return drawing.rowWidth == rowWidth && drawing.words == words && drawing.start == bar.start
        && drawing.end == bar.end && (words == Words::hidden || drawing.text == bar.text);
}

void paint(QPainter &painter, const QRect &row, const Drawing &drawing, const RowState &state)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The selection, then the bar under the playhead over it, in the accent colour.
    const auto backdrop = [&painter, &row](double opacity) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kit::colour(kit::Colour::selection, opacity));
        painter.drawRoundedRect(QRectF(row).adjusted(2, 0.5, -2, -0.5), 5, 5);
    };
    if (state.selected)
        backdrop(0.32);
    if (state.active)
        backdrop(0.16);
    const QPointF origin = row.topLeft();
    painter.setFont(startFont());
    painter.setPen(kit::colour(state.active ? kit::Colour::accent : kit::Colour::textSecondary));
    painter.drawStaticText(origin + drawing.startTime.at, drawing.startTime.text);
    painter.setFont(endFont());
    painter.setPen(kit::colour(kit::Colour::textTertiary));
    painter.drawStaticText(origin + drawing.endTime.at, drawing.endTime.text);
    const kit::Colour words = state.locked ? kit::Colour::textSecondary : kit::Colour::text;
    painter.setFont(textFont());
    painter.setPen(kit::colour(drawing.placeholder ? kit::Colour::textTertiary : words));
    for (const Drawing::Piece &line : drawing.lines)
        painter.drawStaticText(origin + line.at, line.text);
    // Placed from the row's own corner: QRect::center() rounds towards zero, so a row scrolled
    // partly above the view would put its symbol a pixel off from where it was first drawn.
    const Parts at = parts(QRect(QPoint(), row.size()));
    const QColor tint = kit::colour(state.locked ? kit::Colour::textTertiary : kit::Colour::textSecondary);
    const QPixmap symbol = kit::Icons::pixmap(state.locked ? u"lock" : u"ellipsis.circle", 14, tint,
                                              painter.device()->devicePixelRatioF());
    const QSize size = symbol.deviceIndependentSize().toSize();
    painter.drawPixmap(row.topLeft() + at.menu.center() - QPoint(size.width() / 2, size.height() / 2),
                       symbol);
    painter.restore();
}

} // namespace BarRowLayout

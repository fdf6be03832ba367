/*
 * Lays out a bar row once and paints it many times. layOut turns a bar's times and words into
 * prepared texts placed from the row's top left corner; paint shifts those pieces to where the row
 * is and adds the backdrop and symbol, so a repaint breaks no lines. draws tells whether a kept
 * Drawing still fits its bar. Measuring, layout and painting all take their geometry from parts,
 * and row heights and drawn words share one line breaker, so both wrap alike.
 */
#include "BarRowLook.h"

#include "inspectors/widgets/InspectorLook.h"
#include "model/CaptionBar.h"
#include "model/TimeFormat.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>

#include <algorithm>

namespace BarRowLook {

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
    return InspectorLook::font(11, InspectorLook::Weight::bold, true);
}

QFont endFont()
{
    return InspectorLook::font(10, InspectorLook::Weight::regular, true);
}

// The 1 is the gap between the two times. layOut repeats this sum to place the end time, so the
// two must change together.
int timeColumnHeight()
{
    return QFontMetrics(startFont()).height() + 1 + QFontMetrics(endFont()).height();
}

QColor accent()
{
    return QApplication::palette().color(QPalette::Highlight);
}

// The lines of `text` at `width`, at most `limit` of them.
QList<QTextLine> layoutLines(QTextLayout &layout, int width, int limit)
{
    // The returned lines refer to data held by `layout`, so the caller keeps the layout alive
    // while it reads them.
    QList<QTextLine> lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    while (lines.size() < limit) {
        QTextLine line = layout.createLine();
        // An invalid line means the text is used up, which ends the loop before `limit`.
        if (!line.isValid())
            break;
        // A very narrow row can give the words a zero or negative width; at least 1 is used.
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
    // Prepared with the font that paint sets before drawing; another font there would make Qt lay
    // the text out again.
    prepared.prepare({}, font);
    return prepared;
}

// The words as lines placed from the words' top left corner: four at most, the last cut short
// with an ellipsis when more would follow.
QList<Drawing::Piece> wordLines(const QString &text, int width)
{
    const QFont font = textFont();
    QTextLayout layout(text.left(shownCharacters), font);
    // One line more than is shown is requested, only to learn whether words follow the fourth.
    // Five lines back means the fourth gets the ellipsis.
    const QList<QTextLine> lines = layoutLines(layout, width, maxLines + 1);
    QList<Drawing::Piece> pieces;
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), maxLines); ++i) {
        const QTextLine &line = lines.at(i);
        QString words = text.mid(line.textStart(), line.textLength());
        if (i == maxLines - 1 && lines.size() > maxLines) {
            // Takes the text from the fourth line's start onwards, not just that line, so that
            // elidedText has something to cut. simplified turns line breaks into spaces, keeping
            // the result on one line.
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
    // For a row 300 wide at x 0, the times start at 8, the words at 70 with a width of 190, and
    // the symbol at 270, leaving 8 on the right.
    const QRect inner = row.adjusted(sideMargin, verticalPadding, -sideMargin, -verticalPadding);
    Parts result;
    result.time = QRect(inner.left(), inner.top(), timeWidth, timeColumnHeight());
    // QRect::right() is left + width - 1, hence the + 1 here and in textLeft.
    result.menu = QRect(inner.right() - menuWidth + 1, inner.top(), menuWidth, menuWidth);
    const int textLeft = result.time.right() + 1 + spacing;
    result.text = QRect(textLeft, inner.top(), result.menu.left() - spacing - textLeft, inner.height());
    return result;
}

QFont textFont()
{
    return InspectorLook::font(12);
}

int textHeight(int lines)
{
    return lines * QFontMetrics(textFont()).lineSpacing() + 2 * fieldMargin;
}

int lineCount(const QString &text, int width)
{
    // No words still take one line, the room the placeholder needs.
    if (text.isEmpty())
        return 1;
    QTextLayout layout(text.left(shownCharacters), textFont());
    return int(std::clamp<qsizetype>(layoutLines(layout, width, maxLines).size(), 1, maxLines));
}

int rowHeight(const QString &text, int rowWidth)
{
    // Only the width is read, so the height of 100 has no effect on the result.
    const int width = parts(QRect(0, 0, rowWidth, 100)).text.width();
    // The taller column decides, so a single line of words still leaves room for both times.
    return std::max(timeColumnHeight(), textHeight(lineCount(text, width))) + 2 * verticalPadding;
}

Drawing layOut(const CaptionBar &bar, int rowWidth, Words words)
{
    // The row is put at the origin so that the pieces hold offsets, which stay valid when the row
    // scrolls.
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
    // The times are still drawn beside the open field; `lines` stays empty.
    if (words == Words::hidden)
        return drawing;
    drawing.placeholder = bar.text.isEmpty();
    const QString shown = drawing.placeholder ? QStringLiteral("Caption") : bar.text;
    drawing.lines = drawing.placeholder ? QList<Drawing::Piece> {{{}, staticText(shown, textFont())}}
                                        : wordLines(shown, area.width());
    // wordLines counts from the words' own corner. A first line at (0, 0) ends up at (70, 5): 3 of
    // row padding and 2 of field margin down.
    for (Drawing::Piece &line : drawing.lines)
        line.at += area.topLeft();
    return drawing;
}

bool draws(const Drawing &drawing, const CaptionBar &bar, int rowWidth, Words words)
{
    // Hidden words are not compared, so typing in the field leaves the kept drawing valid until a
    // time or the width changes.
    return drawing.rowWidth == rowWidth && drawing.words == words && drawing.start == bar.start
        && drawing.end == bar.end && (words == Words::hidden || drawing.text == bar.text);
}

void paint(QPainter &painter, const QRect &row, const Drawing &drawing, const RowState &state)
{
    // Fonts, pens and hints set here must not carry over to whatever the same painter draws next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The selection, then the bar under the playhead over it, in the accent colour.
    const auto backdrop = [&painter, &row](double opacity) {
        QColor tint = accent();
        tint.setAlphaF(opacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(row).adjusted(2, 0.5, -2, -0.5), 5, 5);
    };
    if (state.selected)
        backdrop(0.32);
    // A row both selected and active gets both layers, about 0.43 opaque together: 1 - 0.68 *
    // 0.84.
    if (state.active)
        backdrop(0.16);
    const QPointF origin = row.topLeft();
    painter.setFont(startFont());
    painter.setPen(state.active ? accent() : InspectorLook::color(InspectorLook::Tone::secondary));
    painter.drawStaticText(origin + drawing.startTime.at, drawing.startTime.text);
    painter.setFont(endFont());
    painter.setPen(InspectorLook::color(InspectorLook::Tone::tertiary));
    painter.drawStaticText(origin + drawing.endTime.at, drawing.endTime.text);
    using InspectorLook::Tone;
    const Tone words = state.locked ? Tone::secondary : Tone::primary;
    painter.setFont(textFont());
    // The placeholder keeps its tertiary tone even on a locked row.
    painter.setPen(InspectorLook::color(drawing.placeholder ? Tone::tertiary : words));
    for (const Drawing::Piece &line : drawing.lines)
        painter.drawStaticText(origin + line.at, line.text);
    const Parts at = parts(row);
    const QColor tint
        = InspectorLook::color(state.locked ? InspectorLook::Tone::tertiary : InspectorLook::Tone::secondary);
    const QPixmap symbol = InspectorLook::symbolPixmap(state.locked ? QStringLiteral("lock")
                                                                    : QStringLiteral("ellipsis.circle"),
                                                       14, tint, painter.device()->devicePixelRatioF());
    // The size in logical units, as the painter counts: a pixmap 28 pixels wide at ratio 2 is
    // centred as 14.
    const QSize size = symbol.deviceIndependentSize().toSize();
    painter.drawPixmap(at.menu.center() - QPoint(size.width() / 2, size.height() / 2), symbol);
    painter.restore();
}

} // namespace BarRowLook

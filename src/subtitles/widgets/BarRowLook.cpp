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

void paintWords(QPainter &painter, const QRect &rect, const QString &text, bool locked)
{
    const QFont font = textFont();
    const QRect inner = rect.adjusted(0, fieldMargin, 0, -fieldMargin);
    if (text.isEmpty()) {
        painter.setFont(font);
        painter.setPen(InspectorLook::color(InspectorLook::Tone::tertiary));
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Caption"));
        return;
    }
    QTextLayout layout(text.left(shownCharacters), font);
    const QList<QTextLine> lines = layoutLines(layout, inner.width(), maxLines + 1);
    const qsizetype shown = std::min<qsizetype>(lines.size(), maxLines);
    painter.setPen(
        InspectorLook::color(locked ? InspectorLook::Tone::secondary : InspectorLook::Tone::primary));
    for (qsizetype i = 0; i < shown; ++i) {
        const QTextLine &line = lines.at(i);
        const QPointF at = inner.topLeft() + line.position();
        if (i == maxLines - 1 && lines.size() > maxLines) {
            const QString rest = text.mid(line.textStart()).left(shownCharacters);
            painter.setFont(font);
            const QString elided
                = QFontMetrics(font).elidedText(rest.simplified(), Qt::ElideRight, inner.width());
            painter.drawText(QPointF(at.x(), at.y() + line.ascent()), elided);
            break;
        }
        line.draw(&painter, inner.topLeft());
    }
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
    return InspectorLook::font(12);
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

void paint(QPainter &painter, const QRect &row, const CaptionBar &bar, const RowState &state)
{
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
    if (state.active)
        backdrop(0.16);
    const Parts at = parts(row);
    painter.setFont(startFont());
    painter.setPen(state.active ? accent() : InspectorLook::color(InspectorLook::Tone::secondary));
    const int startHeight = QFontMetrics(startFont()).height();
    painter.drawText(QRect(at.time.left(), at.time.top(), at.time.width(), startHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, formatTimecode(bar.start));
    painter.setFont(endFont());
    painter.setPen(InspectorLook::color(InspectorLook::Tone::tertiary));
    painter.drawText(QRect(at.time.left(), at.time.top() + startHeight + 1, at.time.width(),
                           at.time.height() - startHeight - 1),
                     Qt::AlignLeft | Qt::AlignVCenter, formatTimecode(bar.end));
    if (!state.editing)
        paintWords(painter, at.text, bar.text, state.locked);
    const QColor tint
        = InspectorLook::color(state.locked ? InspectorLook::Tone::tertiary : InspectorLook::Tone::secondary);
    const QPixmap symbol = InspectorLook::symbolPixmap(state.locked ? QStringLiteral("lock")
                                                                    : QStringLiteral("ellipsis.circle"),
                                                       14, tint, painter.device()->devicePixelRatioF());
    const QSize size = symbol.deviceIndependentSize().toSize();
    painter.drawPixmap(at.menu.center() - QPoint(size.width() / 2, size.height() / 2), symbol);
    painter.restore();
}

} // namespace BarRowLook

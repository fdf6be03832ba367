/*
 * Wraps text to a width and cuts it after a fixed number of lines. The height, the tooltip and the
 * painting all go through layOut(), so they agree on where lines break and whether text is lost.
 * No layout is stored: each query lays the text out afresh from the current text and font, and
 * changes to either, or to the width, refresh the tooltip.
 */
#include "kit/widgets/text/ClampedText.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace kit {

ClampedText::ClampedText(const QFont &font, int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_maxLines(std::max(1, maxLines))
{
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    // Refreshed here because new text may leave the size unchanged, and then no resize event would
    // do it.
    updateToolTip();
    update();
}

// Takes lines from the layout until the text ends or the limit is reached. With a limit of 2, the
// first line is stored as wrapped; the second takes all the text from its start, elided to the
// width, and ends the loop.
ClampedText::Laid ClampedText::layOut(int width) const
{
    width = std::max(1, width);
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    Laid laid;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's length is read, as it decides how much text the
        // line takes.
        line.setLineWidth(width);
        if (laid.lines.size() == m_maxLines - 1) {
            // The last line holds the rest, cut at the width when it does not fit.
            const QString rest = m_text.mid(line.textStart()).simplified();
            laid.lines.append(QFontMetricsF(font()).elidedText(rest, Qt::ElideRight, width));
            // Compared with the simplified text, so collapsed spaces or line breaks alone do not
            // count as a cut.
            laid.cut = laid.lines.last() != rest;
            break;
        }
        laid.lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return laid;
}

QStringList ClampedText::linesAt(int width) const
{
    return layOut(width).lines;
}

bool ClampedText::isClamped() const
{
    return layOut(width()).cut;
}

int ClampedText::heightForWidth(int width) const
{
    // At least one line high, and spaced as paintEvent() spaces them: three lines at 18 pixels
    // take 54.
    const qsizetype lines = std::max<qsizetype>(1, linesAt(width).size());
    return int(lines) * fontMetrics().lineSpacing();
}

// The whole text on one line, rounded up; narrower, it wraps.
QSize ClampedText::sizeHint() const
{
    const int whole = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text)));
    return {whole, fontMetrics().lineSpacing()};
}

QSize ClampedText::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QChar(0x2026)), fontMetrics().lineSpacing()};
}

void ClampedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The active colours are used even when the window is inactive, so the text does not change
    // tone as the focus moves between windows.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int spacing = fontMetrics().lineSpacing();
    int baseline = fontMetrics().ascent();
    for (const QString &line : linesAt(width())) {
        painter.drawText(QPointF(0, baseline), line);
        baseline += spacing;
    }
}

void ClampedText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateToolTip();
}

void ClampedText::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        updateToolTip();
    }
}

void ClampedText::updateToolTip()
{
    setToolTip(isClamped() ? m_text : QString());
}

} // namespace kit

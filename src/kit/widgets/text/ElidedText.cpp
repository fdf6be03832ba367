#include "kit/widgets/text/ElidedText.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// The line's height down to the lowest glyph a name or path has: an underscore reaches below the
// font's descent, and a line cut at the descent loses it ("screens tests").
int lineHeight(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const double below = std::max(metrics.descent(), metrics.boundingRect(QLatin1Char('_')).bottom());
    return std::max(QFontMetrics(font).height(), int(std::ceil(metrics.ascent() + below)) + 1);
}

} // namespace

ElidedText::ElidedText(Qt::TextElideMode mode, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

ElidedText::ElidedText(const QFont &font, Qt::TextElideMode mode, QWidget *parent)
    : ElidedText(mode, parent)
{
    setFont(font);
}

void ElidedText::setText(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (line == m_text)
        return;
    m_text = line;
    updateGeometry();
    updateToolTip();
    update();
}

QString ElidedText::shownText() const
{
    return QFontMetricsF(font()).elidedText(m_text, m_mode, width());
}

bool ElidedText::isElided() const
{
    return shownText() != m_text;
}

// Rounded up: a width rounded down would end the whole line in "…" on screens with fractional
// glyph advances.
QSize ElidedText::sizeHint() const
{
    return {int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text))), lineHeight(font())};
}

QSize ElidedText::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QChar(0x2026)), lineHeight(font())};
}

void ElidedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // On a baseline the ascent below the top, so the underscore's room stays below the line.
    const int baseline = (height() - lineHeight(font())) / 2 + fontMetrics().ascent();
    painter.drawText(QPointF(0, baseline), shownText());
}

void ElidedText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateToolTip();
}

void ElidedText::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        updateToolTip();
    }
}

void ElidedText::updateToolTip()
{
    setToolTip(isElided() ? m_text : QString());
}

} // namespace kit

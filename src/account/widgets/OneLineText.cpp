/*
 * Keeps the whole line and shortens it anew at each paint to the current width, so a resize needs
 * no stored result.
 */
#include "OneLineText.h"

#include <QPainter>

#include <cmath>

OneLineText::OneLineText(const QFont &font, QWidget *parent)
    : QWidget(parent)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OneLineText::setText(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Compared after the line breaks are replaced, so a text that differs only by a break in place
    // of a space causes no new layout.
    if (line == m_text)
        return;
    m_text = line;
    // The size hint depends on the text, so the layout must be told.
    updateGeometry();
    update();
}

QString OneLineText::shownText() const
{
    return QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, width());
}

// Rounded up: a width rounded down would end the whole line in "…" on screens with fractional
// glyph advances.
QSize OneLineText::sizeHint() const
{
    return {int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text))), fontMetrics().height()};
}

QSize OneLineText::minimumSizeHint() const
{
    // As narrow as one "…", so a layout can shrink the line well below its hint.
    return {fontMetrics().horizontalAdvance(QChar(0x2026)), fontMetrics().height()};
}

void OneLineText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

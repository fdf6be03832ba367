/*
 * Draws a label at the left and an elided value at the right without child widgets. Sizing,
 * eliding and painting measure with the same two fonts, and paintEvent() draws just what
 * shownValue() returns. A changed value asks for a new layout as well as a repaint.
 */
#include "kit/widgets/controls/DetailRow.h"

#include "kit/Palette.h"
#include "kit/TypeScale.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int minimumGap = 8;

QFont labelFont()
{
    return kit::font(kit::TextRole::subheadline);
}

QFont valueFont()
{
    return kit::monoDigits(kit::TextRole::subheadline);
}

} // namespace

DetailRow::DetailRow(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    setObjectName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DetailRow::setValue(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    updateGeometry();
    update();
}

int DetailRow::valueWidth() const
{
    // A row 200 wide with a label of 60 leaves 132; a row narrower than label and gap leaves 0,
    // not a negative width.
    return std::max(0, width() - QFontMetrics(labelFont()).horizontalAdvance(m_label) - minimumGap);
}

QString DetailRow::shownValue() const
{
    return QFontMetrics(valueFont()).elidedText(m_value, Qt::ElideMiddle, valueWidth());
}

QSize DetailRow::sizeHint() const
{
    const QFontMetrics labels(labelFont());
    const QFontMetrics values(valueFont());
    // The cap keeps a long value from widening the hint: label 60 and value 300 ask for 60 + 8 +
    // 160 = 228.
    return {labels.horizontalAdvance(m_label) + minimumGap + std::min(values.horizontalAdvance(m_value), 160),
            std::max(labels.height(), values.height())};
}

QSize DetailRow::minimumSizeHint() const
{
    return {QFontMetrics(labelFont()).horizontalAdvance(m_label) + minimumGap, sizeHint().height()};
}

void DetailRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics labels(labelFont());
    const QFontMetrics values(valueFont());
    // One baseline from the taller ascent lines up both fonts.
    const int baseline = std::max(labels.ascent(), values.ascent());
    painter.setFont(labelFont());
    painter.setPen(kit::colour(kit::Colour::textSecondary));
    painter.drawText(0, baseline, m_label);
    const QString shown = shownValue();
    painter.setFont(valueFont());
    painter.setPen(kit::colour(kit::Colour::text));
    painter.drawText(width() - values.horizontalAdvance(shown), baseline, shown);
}

/*
 * Ties an integer slider and a value label to a number behind a binding. moved() turns a step into
 * a value and writes it; refresh() goes the other way through stepOf(). The binding holds the real
 * value, and label() always reads it from there, so the text can be finer than the slider's steps.
 */
#include "StyleSlider.h"

#include "kit/widgets/text/Labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include <cmath>

namespace {

constexpr int textWidth = 52;

} // namespace

StyleSlider::StyleSlider(QString title, Binding<double> value, double minimum, double maximum, QString unit,
                         Format format, int decimals, QWidget *parent)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_unit(std::move(unit))
    , m_format(format)
    , m_decimals(std::max(0, decimals))
{
    setObjectName(title);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(title, this);
    layout->addWidget(m_title);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, steps);
    m_slider->setAccessibleName(title);
    layout->addWidget(m_slider, 1);
    m_text = new QLabel(this);
    m_text->setFixedWidth(textWidth);
    m_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kit::setTone(*m_text, kit::Colour::textSecondary);
    m_text->setFont(kit::monoDigits(kit::TextRole::callout));
    layout->addWidget(m_text);
    connect(m_slider, &QSlider::valueChanged, this, &StyleSlider::moved);
    refresh();
}

QString StyleSlider::label() const
{
    const double value = m_value.get();
    // The percent format takes a fraction, so 0.84 reads "84%", and ignores the unit and the
    // decimals.
    if (m_format == Format::percent)
        return QString::number(std::round(value * 100), 'f', 0) + u'%';
    return QString::asprintf("%.*f", m_decimals, value) + m_unit;
}

void StyleSlider::refresh()
{
    // setValue() emits valueChanged at once, which calls moved(); without the flag a refresh would
    // write the value back rounded to a step.
    m_refreshing = true;
    m_slider->setValue(stepOf(m_value.get()));
    m_refreshing = false;
    m_text->setText(label());
}

void StyleSlider::setTitleWidth(int points)
{
    m_title->setMinimumWidth(points);
}

int StyleSlider::stepOf(double value) const
{
    const double span = m_maximum - m_minimum;
    // Written as a negation so that a NaN span is caught as well as an empty or reversed range,
    // before the division.
    if (!(span > 0) || !std::isfinite(value))
        return 0;
    return int(std::lround(std::clamp((value - m_minimum) / span, 0.0, 1.0) * steps));
}

void StyleSlider::moved(int step)
{
    if (m_refreshing)
        return;
    // With a range of 10 to 50, the middle step writes 30. Multiplying before dividing keeps the
    // arithmetic in doubles; step / steps alone would be an integer division.
    m_value.set(m_minimum + (m_maximum - m_minimum) * step / steps);
    m_text->setText(label());
}

#include "StyleSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

constexpr int steps = 1000;

} // namespace

StyleSlider::StyleSlider(QString title, Binding<double> value, double minimum, double maximum, QString unit,
                         Format format, int decimals, QWidget *parent)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_unit(std::move(unit))
    , m_format(format)
    , m_decimals(decimals)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_text(new QLabel(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(title, this));
    row->addWidget(m_slider, 1);
    row->addWidget(m_text);
    m_text->setFixedWidth(52);
    m_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_slider->setRange(0, steps);
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        m_value.set(m_minimum + (m_maximum - m_minimum) * position / steps);
        m_text->setText(label());
    });
    refresh();
}

QString StyleSlider::label() const
{
    const double value = m_value.get();
    if (m_format == Format::percent)
        return QString::number(std::round(value * 100), 'f', 0) + QLatin1Char('%');
    return QString::asprintf("%.*f", m_decimals, value) + m_unit;
}

void StyleSlider::refresh()
{
    const QSignalBlocker quiet(m_slider);
    const double share = m_maximum > m_minimum ? (m_value.get() - m_minimum) / (m_maximum - m_minimum) : 0;
    m_slider->setValue(static_cast<int>(std::round(std::clamp(share, 0.0, 1.0) * steps)));
    m_text->setText(label());
}

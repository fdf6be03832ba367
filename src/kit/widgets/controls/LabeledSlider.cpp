/*
 * Turns slider movement into live and final onChange calls. moved() opens a gesture and reports
 * the live value; the callback is expected to answer with setValue(), whose m_value endGesture()
 * later reports as final. Release, hiding or a movement without a held handle closes the gesture,
 * and m_open makes that happen once.
 */
#include "kit/widgets/controls/LabeledSlider.h"

#include "kit/widgets/text/Labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

LabeledSlider::LabeledSlider(Config config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_display(new QLabel(this))
    , m_slider(new QSlider(Qt::Horizontal, this))
{
    setObjectName(m_config.label);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(m_config.label, this);
    label->setFont(kit::font(kit::TextRole::subheadline));
    kit::setTone(*label, kit::Colour::textSecondary);
    m_display->setFont(kit::monoDigits(kit::TextRole::subheadline));
    top->addWidget(label);
    top->addStretch(1);
    top->addWidget(m_display);
    layout->addLayout(top);
    m_slider->setRange(0, steps);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setAttribute(Qt::WA_MacSmallSize);
    m_slider->setSingleStep(steps / 200);
    m_slider->setPageStep(steps / 20);
    layout->addWidget(m_slider);
    connect(m_slider, &QSlider::valueChanged, this, &LabeledSlider::moved);
    connect(m_slider, &QSlider::sliderReleased, this, &LabeledSlider::endGesture);
}

int LabeledSlider::stepOf(double position) const
{
    const double span = m_config.upper - m_config.lower;
    // Written as a negation so that a NaN span is caught with an empty or reversed one.
    if (!(span > 0) || !std::isfinite(position))
        return 0;
    const double fraction = std::clamp((position - m_config.lower) / span, 0.0, 1.0);
    // With a range of 0 to 2, position 0.5 is fraction 0.25 and step 25000.
    return int(std::lround(fraction * steps));
}

void LabeledSlider::setValue(double value, const QString &display)
{
    m_value = value;
    m_display->setText(display);
    // QSlider emits valueChanged inside setValue(), so moved() needs the flag to tell a model
    // update from the person's movement.
    m_setting = true;
    m_slider->setValue(stepOf(m_config.toSlider(value)));
    m_setting = false;
}

QString LabeledSlider::display() const
{
    return m_display->text();
}

void LabeledSlider::moved(int step)
{
    if (m_setting)
        return;
    m_open = true;
    const double position = m_config.lower + (m_config.upper - m_config.lower) * step / steps;
    m_config.onChange(m_config.fromSlider(position), true);
    // A click on the groove, the wheel or a key is a whole gesture in one movement.
    if (!m_slider->isSliderDown())
        endGesture();
}

void LabeledSlider::hideEvent(QHideEvent *event)
{
    endGesture();
    QWidget::hideEvent(event);
}

void LabeledSlider::endGesture()
{
    // Cleared before the callback runs, so a call made from within it finds no open gesture and
    // does not report twice.
    if (!std::exchange(m_open, false))
        return;
    m_config.onChange(m_value, false);
}

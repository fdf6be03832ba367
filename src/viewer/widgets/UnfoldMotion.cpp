/*
 * Moves an openness value between 0 and 1 along a time curve. The clock counts milliseconds
 * linearly, and step() turns them into openness between m_from and the target and emits changed()
 * when the value differs.
 */
#include "UnfoldMotion.h"

#include <QEasingCurve>
#include <QPointF>

#include <cmath>
#include <numbers>

namespace {

constexpr double springResponse = 0.28, springDamping = 0.8;

// A damped spring let go at rest 1 away from its target, after `seconds`: 0 at the start, toward 1.
double spring(double seconds)
{
    const double natural = 2 * std::numbers::pi / springResponse;
    const double decay = springDamping * natural;
    // The square root needs a damping below 1; 0.8 gives 0.6 times the natural frequency.
    const double damped = natural * std::sqrt(1 - springDamping * springDamping);
    return 1
        - std::exp(-decay * seconds)
        * (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

// The ease-out timing curve of the platform: a cubic Bézier through (0.58, 1).
const QEasingCurve &easeOut()
{
    static const QEasingCurve curve = [] {
        QEasingCurve made(QEasingCurve::BezierSpline);
        made.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return made;
    }();
    return curve;
}

} // namespace

UnfoldMotion::UnfoldMotion(bool open, QObject *parent)
    : QObject(parent)
    , m_openness(open ? 1 : 0)
    , m_open(open)
{
    m_clock.setObjectName(QStringLiteral("UnfoldClock"));
    m_clock.setParent(this);
    m_clock.setStartValue(0.0);
    connect(&m_clock, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { step(value.toDouble()); });
}

void UnfoldMotion::moveTo(bool open)
{
    if (open == m_open && (isMoving() || m_openness == (open ? 1 : 0)))
        return;
    // The direction and the starting openness are stored before the clock starts, because step()
    // reads both. Reversing at 0.4 thus folds from 0.4, over the full folding time.
    m_open = open;
    m_from = m_openness;
    m_clock.stop();
    const int length = open ? unfoldMs : foldMs;
    m_clock.setDuration(length);
    m_clock.setEndValue(double(length));
    m_clock.start();
}

void UnfoldMotion::step(double elapsedMs)
{
    const double length = m_clock.duration();
    const double target = m_open ? 1 : 0;
    // The final tick yields the target itself, not the curve's value, so the exact comparison in
    // moveTo() recognises a finished move.
    double openness = target;
    if (elapsedMs < length) {
        const double progress
            = m_open ? spring(elapsedMs / 1000) : easeOut().valueForProgress(elapsedMs / length);
        openness = m_from + (target - m_from) * progress;
    }
    if (openness == m_openness)
        return;
    m_openness = openness;
    emit changed(m_openness);
}

/*
 * Draws a level as a bar that glides from the length shown now to the level last set. setLevel()
 * restarts the animation, whose ticks move m_shown and repaint, and painting reads m_shown alone.
 */
#include "LevelMeter.h"

#include "kit/Palette.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kGlideMs = 50;

} // namespace

LevelMeter::LevelMeter(int width, int height, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LevelMeter"));
    setFixedSize(width, height);
    setToolTip(QStringLiteral("Input level"));
    m_glide.setDuration(kGlideMs);
    m_glide.setEasingCurve(QEasingCurve::Linear);
    connect(&m_glide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toDouble();
        update();
    });
}

void LevelMeter::setLevel(float level)
{
    m_level = std::clamp(double(level), 0.0, 1.0);
    // A glide still running would overwrite m_shown at its next tick.
    m_glide.stop();
    // A hidden meter takes the level at once, so it does not appear later with an old one.
    if (!isVisible()) {
        m_shown = m_level;
        return;
    }
    // Starting from the drawn value avoids a jump when levels arrive faster than the glide:
    // halfway from 0.2 to 0.6, the next one starts at 0.4.
    m_glide.setStartValue(m_shown);
    m_glide.setEndValue(m_level);
    m_glide.start();
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    const double radius = track.height() / 2;
    painter.setBrush(kit::colour(kit::Colour::fill));
    painter.drawRoundedRect(track, radius, radius);
    const double width = track.width() * m_shown;
    if (width <= 0)
        return;
    const QRectF bar(0, 0, width, track.height());
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, kit::colour(kit::Colour::success));
    gradient.setColorAt(1.0 / 3, kit::colour(kit::Colour::success));
    gradient.setColorAt(2.0 / 3, kit::colour(kit::Colour::insertion));
    gradient.setColorAt(1, kit::colour(kit::Colour::destructive));
    painter.setBrush(gradient);
    painter.drawRoundedRect(bar, radius, radius);
}

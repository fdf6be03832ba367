/*
 * Draws the count-in over the viewer and animates each change of its number. A new count goes from
 * CountdownOverlay to its CountdownNumber child, which keeps the old value as the leaving one,
 * restarts a single animation from 0 to 1 and repaints as it runs. Painting derives the scale and
 * opacity of both numbers from that one progress value, so they stay in step. When the animation
 * ends, the leaving number is dropped.
 */
#include "app/widgets/preview/CountdownOverlay.h"

#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "kit/widgets/text/Labels.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double enteringScale = 1.4;
constexpr int numberPixels = 120;

QFont numberFont()
{
    return kit::fontOfSize(numberPixels, kit::Weight::bold);
}

} // namespace

CountdownOverlay::CountdownOverlay(qint64 count, QWidget *parent)
    : QWidget(parent)
    , m_number(new CountdownNumber(count))
{
    setObjectName(QStringLiteral("CountdownOverlay"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    // This stretch and the one after the texts share the spare height, which keeps the group in
    // the middle.
    layout->addStretch();
    layout->addWidget(m_number);
    for (QLabel *line :
         {kit::makeLabel(QStringLiteral("Recording starts…"), kit::TextRole::heading, kit::Weight::semibold,
                         kit::Colour::text),
          kit::makeLabel(QStringLiteral("Press Ctrl+R or the Stop button to cancel"),
                         kit::TextRole::subheadline, kit::Weight::regular, kit::Colour::textSecondary)}) {
        line->setAlignment(Qt::AlignCenter);
        layout->addWidget(line);
    }
    layout->addStretch();
}

void CountdownOverlay::setCount(qint64 count)
{
    m_number->setCount(count);
}

qint64 CountdownOverlay::count() const
{
    return m_number->count();
}

std::optional<qint64> CountdownOverlay::leavingCount() const
{
    return m_number->leaving();
}

void CountdownOverlay::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kit::colour(kit::Colour::shadow, 0.35));
}

CountdownNumber::CountdownNumber(qint64 count, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
{
    setObjectName(QStringLiteral("CountdownNumber"));
    setFont(numberFont());
    m_transition.setDuration(transitionMs);
    m_transition.setEasingCurve(QEasingCurve::OutCubic);
    m_transition.setStartValue(0.0);
    m_transition.setEndValue(1.0);
    connect(&m_transition, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // A run that setCount() stops early doesn't emit finished, so the number just marked as
    // leaving isn't cleared by the change it interrupts.
    connect(&m_transition, &QVariantAnimation::finished, this, [this] {
        m_leaving.reset();
        update();
    });
}

void CountdownNumber::setCount(qint64 count)
{
    if (count == m_count)
        return;
    // Only the latest pair is kept: going from 3 to 2 to 1 within 250 ms leaves 2 on its way out
    // and 1 coming in, while 3 vanishes at once.
    m_leaving = m_count;
    m_count = count;
    // start() does nothing on a running animation, so it is stopped first to begin again at 0.
    m_transition.stop();
    m_transition.start();
    update();
}

QSize CountdownNumber::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("00")), fontMetrics().height()};
}

void CountdownNumber::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At rest, as with the first count, progress is 1 and the number stands at scale 1, fully
    // opaque.
    const double progress
        = m_transition.state() == QAbstractAnimation::Running ? m_transition.currentValue().toDouble() : 1.0;
    if (m_leaving)
        drawNumber(painter, *m_leaving, 1.0 + (enteringScale - 1.0) * progress, 1.0 - progress);
    // At progress 0.5 both numbers have scale 1.2 and opacity 0.5; the old one is growing from 1
    // to 1.4, the new one shrinking from 1.4 to 1.
    drawNumber(painter, m_count, enteringScale - (enteringScale - 1.0) * progress, progress);
}

void CountdownNumber::drawNumber(QPainter &painter, qint64 number, double scale, double opacity)
{
    painter.save();
    painter.setOpacity(opacity);
    // With the origin moved to the centre, scaling grows the number about its middle instead of
    // the top-left corner.
    painter.translate(rect().center());
    painter.scale(scale, scale);
    painter.setPen(kit::colour(kit::Colour::bright));
    const QRectF box(-width() / 2.0, -height() / 2.0, width(), height());
    painter.drawText(box, Qt::AlignCenter, QString::number(number));
    painter.restore();
}

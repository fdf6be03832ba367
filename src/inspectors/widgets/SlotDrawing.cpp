/*
 * Draws a centred, dashed card with a name in it. show() stores the size and name and sets the
 * widget's height; paintEvent then draws from those two values.
 */
#include "SlotDrawing.h"

#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/TypeScale.h"

#include <QPainter>

namespace {

constexpr double radius = kit::Spacing::radiusCard;

} // namespace

SlotDrawing::SlotDrawing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SlotDrawing"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// This overload hides QWidget::show(), so a plain show() does not compile on a SlotDrawing
// pointer.
void SlotDrawing::show(const QSize &frame, const QString &name)
{
    m_frame = frame;
    m_name = name;
    setFixedHeight(frame.height());
    update();
}

void SlotDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the card: a 96 wide frame in a 200 wide widget starts at x 52.
    const QRectF frame(QPointF((width() - m_frame.width()) / 2.0, 0), QSizeF(m_frame));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::colour(kit::Colour::canvas));
    painter.drawRoundedRect(frame, radius, radius);
    QPen dashes(kit::colour(kit::Colour::bright, 0.35), 1);
    dashes.setDashPattern({5, 4});
    painter.setPen(dashes);
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the one-pixel outline wholly inside the card.
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.setPen(kit::colour(kit::Colour::text));
    painter.setFont(kit::font(kit::TextRole::caption, kit::Weight::semibold));
    painter.drawText(frame.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, m_name);
}

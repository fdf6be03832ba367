#include "SlotDrawing.h"

#include "InspectorLook.h"

#include <QPainter>

SlotDrawing::SlotDrawing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SlotDrawing"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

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
    const QRectF frame(QPointF((width() - m_frame.width()) / 2.0, 0), QSizeF(m_frame));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(frame, 8, 8);
    QPen dashes(QColor(255, 255, 255, 89), 1);
    dashes.setDashPattern({5, 4});
    painter.setPen(dashes);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setPen(QColor(255, 255, 255, 217));
    painter.setFont(InspectorLook::font(10, InspectorLook::Weight::semibold));
    painter.drawText(frame.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, m_name);
}

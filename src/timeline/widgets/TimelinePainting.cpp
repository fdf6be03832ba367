// Painting the retained scene: the records that meet the exposed area, in their stacking order
// (rows, hints, the add strip, then each row's clips and bars; the ruler; the playhead over all).

#include "TimelineView.h"

#include "timeline/RowLayout.h"
#include "timeline/TimelinePalette.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

using namespace timeline;

namespace {

// Shapes far wider than the view (a day-long clip at a high zoom) are cut to the exposed area
// with a margin that keeps their cut corners out of sight.
QRectF within(const QRectF &rect, const QRectF &exposed)
{
    return rect.intersected(exposed.adjusted(-16, -16, 16, 16));
}

void paintLayer(QPainter &painter, const Layer &layer, const QRectF &rect, const QRectF &exposed,
                double opacity)
{
    if (layer.hidden || layer.opacity <= 0)
        return;
    const QRectF shape = within(rect, exposed);
    if (shape.isEmpty())
        return;
    painter.setOpacity(opacity * layer.opacity);
    if (layer.background.isValid()) {
        if (layer.cornerRadius > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(layer.background);
            painter.drawRoundedRect(shape, layer.cornerRadius, layer.cornerRadius);
        } else {
            painter.fillRect(shape, layer.background);
        }
    }
    if (!layer.contents.image.isNull())
        painter.drawImage(QRectF(rect.topLeft(), layer.contents.pointSize), layer.contents.image);
    if (layer.borderWidth > 0) {
        const double half = layer.borderWidth / 2;
        painter.setPen(QPen(layer.borderColor, layer.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(half, half, -half, -half), layer.cornerRadius,
                                layer.cornerRadius);
    }
}

void paintPart(QPainter &painter, const Layer &part, const QPointF &origin, const QRectF &exposed,
               double opacity)
{
    paintLayer(painter, part, part.frame.translated(origin), exposed, opacity);
}

} // namespace

void TimelineView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRectF exposed = event->rect();
    painter.fillRect(exposed, Palette::background());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.translate(-m_view.scrollX, -m_view.scrollY);
    paintContent(painter, exposed.translated(m_view.scrollX, m_view.scrollY));
    painter.restore();
    painter.setOpacity(1);
    if (exposed.top() < Metrics::rulerHeight)
        painter.drawImage(QPointF(0, 0), rulerImage());
    paintOverlay(painter);
}

void TimelineView::paintContent(QPainter &painter, const QRectF &exposed)
{
    const double progress = animationProgress();
    for (const RowLayout &row : rows()) {
        if (row.bottom() < exposed.top() || row.y > exposed.bottom())
            continue;
        Layer layer = m_scene.trackLayers().value(row.trackID);
        if (const auto from = m_animation.rows.constFind(row.trackID); from != m_animation.rows.cend()) {
            const QColor to = layer.background;
            layer.background = QColor::fromRgbF(from->redF() + (to.redF() - from->redF()) * progress,
                                                from->greenF() + (to.greenF() - from->greenF()) * progress,
                                                from->blueF() + (to.blueF() - from->blueF()) * progress);
        }
        paintLayer(painter, layer, layer.frame, exposed, 1);
    }
    for (const Layer &hint : m_scene.hintLayers())
        paintLayer(painter, hint, hint.frame, exposed, 1);
    paintLayer(painter, m_scene.addZoneLayer(), m_scene.addZoneLayer().frame, exposed, 1);
    for (const RowLayout &row : rows()) {
        if (row.bottom() >= exposed.top() && row.y <= exposed.bottom())
            paintRowItems(painter, row, exposed, progress);
    }
}

void TimelineView::paintRowItems(QPainter &painter, const RowLayout &row, const QRectF &exposed,
                                 double progress)
{
    for (const IntervalIndex::Entry &entry :
         m_scene.itemsMeeting(row.trackID, exposed.left(), exposed.right())) {
        if (const auto clip = m_scene.clipLayers().constFind(entry.id); clip != m_scene.clipLayers().cend()) {
            const QRectF frame = shownFrame(entry.id, clip->container.frame, progress);
            const double opacity = shownOpacity(entry.id, clip->container.opacity, progress);
            Layer container = clip->container;
            container.opacity = opacity;
            paintLayer(painter, container, frame, exposed, 1);
            const QPointF origin = frame.topLeft();
            for (const Layer *part : {&clip->nameLabel, &clip->volumeLine, &clip->badge})
                paintPart(painter, *part, origin, exposed, opacity);
            paintLayer(painter, clip->border, QRectF(origin, frame.size()), exposed, opacity);
            paintPart(painter, clip->leftHandle, origin, exposed, opacity);
            Layer right = clip->rightHandle;
            right.frame.moveLeft(frame.width() - 8);
            paintPart(painter, right, origin, exposed, opacity);
        } else if (const auto bar = m_scene.captionLayers().constFind(entry.id);
                   bar != m_scene.captionLayers().cend()) {
            const QRectF &frame = bar->container.frame;
            paintLayer(painter, bar->container, frame, exposed, 1);
            paintPart(painter, bar->label, frame.topLeft(), exposed, bar->container.opacity);
            paintPart(painter, bar->border, frame.topLeft(), exposed, bar->container.opacity);
        }
    }
}

void TimelineView::paintOverlay(QPainter &painter)
{
    if (!m_player || m_playheadLine.hidden)
        return;
    painter.setOpacity(1);
    painter.fillRect(m_playheadLine.frame, m_playheadLine.background);
    const double x = m_playheadLine.frame.left() + 1;
    QPainterPath head;
    head.moveTo(x - 6, 0);
    head.lineTo(x + 8, 0);
    head.lineTo(x + 8, 6);
    head.lineTo(x + 1, 13);
    head.lineTo(x - 6, 6);
    head.closeSubpath();
    painter.fillPath(head, Palette::playhead());
}

QRectF TimelineView::playheadRect() const
{
    const QRectF line = m_playheadLine.frame;
    return QRectF(line.left() - 6, 0, 16, std::max(line.height(), 13.0));
}

const QImage &TimelineView::rulerImage()
{
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(m_view.scrollX)
                            .arg(m_view.pixelsPerSecond)
                            .arg(width())
                            .arg(m_view.backingScale);
    if (key != m_rulerKey) {
        m_rulerKey = key;
        m_rulerDrawer.scrollX = m_view.scrollX;
        m_rulerDrawer.pixelsPerSecond = m_view.pixelsPerSecond;
        m_ruler = m_rulerDrawer.draw(width(), Metrics::rulerHeight, m_view.backingScale);
    }
    return m_ruler;
}

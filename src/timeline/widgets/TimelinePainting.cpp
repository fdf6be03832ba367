// Painting the retained scene: the records that meet the exposed area, in their stacking order
// (rows, hints, the add strip, then each row's clips and bars; the ruler; the playhead over all).

#include "TimelineView.h"

#include "kit/Palette.h"
#include "timeline/scene/RowLayout.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

using namespace timeline;

// Draws records in one coordinate space; shapes far wider than the view (a day-long clip at a high
// zoom) are cut to the exposed area with a margin that keeps their cut corners out of sight.
struct TimelineView::LayerPainter
{
    QPainter &painter;
    RoundedBodies &bodies;
    QRectF exposed;

    // `opacity` is the layer's own, times its container's.
    void paint(const Layer &layer, const QRectF &rect, double opacity)
    {
        if (layer.hidden || opacity <= 0)
            return;
        const QRectF shape = rect.intersected(exposed.adjusted(-16, -16, 16, 16));
        if (shape.isEmpty())
            return;
        painter.setOpacity(opacity);
        if (layer.background.isValid() && layer.cornerRadius > 0)
            bodies.fill(painter, shape, layer.cornerRadius, layer.background);
        else if (layer.background.isValid())
            painter.fillRect(shape, layer.background);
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

    void paint(const Layer &layer, double opacity = 1) { paint(layer, layer.frame, layer.opacity * opacity); }

    void paintPart(const Layer &part, const QPointF &origin, double opacity)
    {
        paint(part, part.frame.translated(origin), part.opacity * opacity);
    }
};

void TimelineView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // A scroll exposes a band, the ruler and the playhead's columns: each rectangle is painted on its
    // own, so what lies between them is not drawn for nothing and pictures keep the fast blits of a
    // rectangular clip.
    for (const QRect &rect : event->region())
        paintRect(painter, rect);
}

void TimelineView::paintRect(QPainter &painter, const QRect &rect)
{
    const QRectF exposed = rect;
    painter.setClipRect(rect);
    painter.setOpacity(1);
    painter.fillRect(exposed, kit::colour(kit::Colour::canvas));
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
    LayerPainter layers {painter, m_bodies, exposed};
    const double progress = animationProgress();
    for (const RowLayout &row : rows()) {
        if (row.bottom() < exposed.top() || row.y > exposed.bottom())
            continue;
        Layer layer = m_scene.trackLayers().value(row.trackID);
        if (const auto from = m_animation.rows.constFind(row.trackID); from != m_animation.rows.cend()) {
            const QColor to = layer.background;
            layer.background.setRgbF(from->redF() + (to.redF() - from->redF()) * progress,
                                     from->greenF() + (to.greenF() - from->greenF()) * progress,
                                     from->blueF() + (to.blueF() - from->blueF()) * progress);
        }
        layers.paint(layer);
    }
    // A take under way fills its row: the hint of the empty track it records on goes.
    const bool taking = !m_lane.block.hidden && m_take.trackID;
    for (auto hint = m_scene.hintLayers().cbegin(); hint != m_scene.hintLayers().cend(); ++hint) {
        if (!(taking && hint.key() == *m_take.trackID))
            layers.paint(hint.value());
    }
    layers.paint(m_scene.addZoneLayer());
    for (const RowLayout &row : rows()) {
        const IntervalIndex *index = m_scene.itemIndex(row.trackID);
        if (!index || row.bottom() < exposed.top() || row.y > exposed.bottom())
            continue;
        index->forEachMeeting(exposed.left(), exposed.right(), [&](const IntervalIndex::Entry &entry) {
            if (const auto clip = m_scene.clipLayers().constFind(entry.id);
                clip != m_scene.clipLayers().cend()) {
                if (clip->zPosition == 0)
                    paintClip(layers, entry.id, *clip, progress);
            } else if (const auto bar = m_scene.captionLayers().constFind(entry.id);
                       bar != m_scene.captionLayers().cend())
                paintBar(layers, *bar);
        });
    }
    paintLifted(layers, progress);
}

void TimelineView::paintLifted(LayerPainter &layers, double progress)
{
    for (const QUuid &id : std::as_const(m_lifted)) {
        const auto clip = m_scene.clipLayers().constFind(id);
        if (clip == m_scene.clipLayers().cend())
            continue;
        // A soft shadow: rings of falling strength out to the radius, below the offset box.
        const QRectF box = clip->container.frame.translated(clip->shadowOffset);
        QPainter &painter = layers.painter;
        painter.setOpacity(1);
        constexpr int rings = 5;
        for (int ring = rings; ring >= 1; --ring) {
            const double spread = clip->shadowRadius * ring / rings;
            layers.bodies.fill(painter, box.adjusted(-spread, -spread, spread, spread),
                               clip->container.cornerRadius + spread,
                               kit::colour(kit::Colour::shadow, clip->shadowOpacity / rings));
        }
        paintClip(layers, id, *clip, progress);
    }
}

void TimelineView::paintClip(LayerPainter &layers, const QUuid &id, const ClipLayers &clip, double progress)
{
    const QRectF frame = shownFrame(id, clip.container.frame, progress);
    // A clip resting where its record lies keeps to what the clips above leave in sight of it; a
    // gliding or lifted one is drawn whole.
    if (clip.zPosition != 0 || m_animation.clips.contains(id)) {
        paintClipParts(layers, id, clip, frame, {}, 0, progress);
        return;
    }
    clip.uncovered.forEachStretch([&](const VisibleSpan &shown, int stretch) {
        if (shown.start <= 0 && shown.end >= frame.width()) {
            paintClipParts(layers, id, clip, frame, shown, stretch, progress);
            return;
        }
        const QRectF inSight(frame.left() + shown.start, frame.top(), shown.end - shown.start,
                             frame.height());
        LayerPainter cut {layers.painter, layers.bodies, layers.exposed.intersected(inSight)};
        if (cut.exposed.isEmpty())
            return;
        layers.painter.save();
        layers.painter.setClipRect(cut.exposed, Qt::IntersectClip);
        paintClipParts(cut, id, clip, frame, shown, stretch, progress);
        layers.painter.restore();
    });
}

void TimelineView::paintClipParts(LayerPainter &layers, const QUuid &id, const ClipLayers &clip,
                                  const QRectF &frame, const VisibleSpan &shown, int stretch, double progress)
{
    const double opacity = shownOpacity(id, clip.container.opacity, progress);
    layers.paint(clip.container, frame, opacity);
    const QPointF origin = frame.topLeft();
    // A lifted clip's posters carry the rounding themselves; the shape is the same.
    m_strips.draw(layers.painter, id, clip, frame,
                  clip.masksToBounds ? clip.container.cornerRadius : clip.tilesCornerRadius, opacity, shown,
                  stretch);
    for (const Layer *part : {&clip.nameLabel, &clip.volumeLine, &clip.badge})
        layers.paintPart(*part, origin, opacity);
    layers.paint(clip.border, QRectF(origin, frame.size()), opacity);
    layers.paintPart(clip.leftHandle, origin, opacity);
    // The trailing handle follows the shown width while a clip glides.
    layers.paint(clip.rightHandle,
                 clip.rightHandle.frame.translated(
                     origin.x() + frame.width() - 8 - clip.rightHandle.frame.left(), origin.y()),
                 opacity);
}

void TimelineView::paintBar(LayerPainter &layers, const CaptionLayers &bar)
{
    layers.paint(bar.container);
    layers.paintPart(bar.label, bar.container.frame.topLeft(), bar.container.opacity);
    layers.paintPart(bar.border, bar.container.frame.topLeft(), bar.container.opacity);
}

void TimelineView::paintOverlay(QPainter &painter)
{
    if (!m_lane.block.hidden) {
        LayerPainter layers {painter, m_bodies, rect()};
        layers.paint(m_lane.block);
        painter.setOpacity(1);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const QRectF &bar : m_lane.bars)
            painter.fillRect(bar.translated(m_lane.block.frame.topLeft()),
                             kit::colour(kit::Colour::bright, 0.85));
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    if (!m_volumeLabel.hidden) {
        LayerPainter layers {painter, m_bodies, rect()};
        layers.paint(m_volumeLabel);
    }
    if (!m_insertion.hidden) {
        LayerPainter layers {painter, m_bodies, rect()};
        layers.paint(m_insertion);
    }
    if (!m_player || m_playheadLine.hidden)
        return;
    painter.setOpacity(1);
    painter.fillRect(m_playheadLine.frame, m_playheadLine.background);
    // The head points down from the ruler's tick band, below the timecodes, so the label it stands
    // on stays readable.
    const double x = m_playheadLine.frame.center().x();
    const double top = Metrics::rulerHeight - playheadHeadHeight;
    QPainterPath head;
    head.moveTo(x - playheadHeadHalfWidth, top);
    head.lineTo(x + playheadHeadHalfWidth, top);
    head.lineTo(x + playheadHeadHalfWidth, top + playheadHeadHeight / 2);
    head.lineTo(x, Metrics::rulerHeight);
    head.lineTo(x - playheadHeadHalfWidth, top + playheadHeadHeight / 2);
    head.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(head, kit::colour(kit::Colour::bright));
}

QRectF TimelineView::playheadRect() const
{
    const QRectF line = m_playheadLine.frame;
    return QRectF(line.center().x() - playheadHeadHalfWidth - 1, 0, 2 * playheadHeadHalfWidth + 2,
                  std::max(line.height(), Metrics::rulerHeight));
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

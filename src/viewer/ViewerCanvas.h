#pragma once

// Where the project's canvas sits in the viewer: fitted into the view, magnified by the viewer
// zoom, centred and shifted by the viewer pan. The viewer host, its overlays and the caption
// overlay laid over it all place the picture with this one rule, so texts stay glued to it.
//
// Zoom and pan are the editor state's: a gesture only asks for new values (ViewerChange), which the
// state clamps and stores and pushes back. Every result is finite: a view or canvas without area,
// and wheel or pinch values that are not finite, give no change rather than a broken picture.
//
// Threads: any; plain values.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

struct ViewerChange
{
    double zoom = 1;
    QSizeF pan {0, 0};

    bool operator==(const ViewerChange &) const = default;
};

struct ViewerCanvas
{
    static constexpr double minZoom = 0.25, maxZoom = 8;

    QRectF bounds;
    QSizeF renderSize {1080, 1920};
    double zoom = 1;
    QSizeF pan {0, 0};

    // The render size fitted into the bounds; the bounds' size when the render size has no area.
    QSizeF fittedSize() const;
    // The canvas rectangle in view coordinates.
    QRectF frameRect() const;

    // The zoom times `factor`, kept within minZoom...maxZoom, with the canvas point under `point`
    // kept under it; exactly 1 recentres. None for a factor or point that is not finite.
    std::optional<ViewerChange> zoomedBy(double factor, QPointF point) const;
    // The pan moved by `delta` points, limited. None for a delta that is not finite.
    std::optional<ViewerChange> pannedBy(QSizeF delta) const;

    // Per axis the pan stays within max(0, (frame - view) / 2 + view / 4) of the centre: a canvas
    // can be pushed until a quarter of the view beyond its edge is empty, and one at most half as
    // large as the view cannot move on that axis.
    static QSizeF clampedPan(QSizeF pan, QSizeF frameSize, const QRectF &bounds);
};

#pragma once

// Bitmaps placed on the canvas and drawn over a picture shown in a view: the caption bars, texts
// and placeholder plate of the preview, and the style previews, all placed by the caption renderer
// in canvas pixels and drawn scaled into the rectangle where the view shows the canvas. Drawn the
// same in every project: there is no extended-range surface to show them brighter over HDR.
//
// Threads: main thread (the caption renderer's fonts); paint() on any thread.

#include "model/overlays/TextOverlay.h"
#include "render/captions/CaptionRenderer.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace PlacedImages {

// A caption bar's bitmap where the export burns it in; none without words.
std::optional<CaptionRenderer::Placement> caption(const std::optional<QString> &text,
                                                  const CaptionStyle &style,
                                                  const CaptionPlacement &placement, const QSizeF &videoSize);
// A text's bitmap at size scale 1 with its centre on the text's centre, its corner on whole pixels;
// none when the renderer draws nothing (blank words, a canvas side not above 1).
std::optional<CaptionRenderer::Placement> text(const TextOverlay &overlay, const QSizeF &videoSize);
// `frame` when given, else the largest rectangle of the canvas's shape centred in `bounds`.
QRectF canvasRect(const std::optional<QRectF> &frame, const QRectF &bounds, const QSizeF &videoSize);
// Draws the placed bitmap scaled from canvas pixels into `canvas`, averaged down where it shows
// smaller, so that the preview and stills shrink it alike; nothing for a canvas without width.
void paint(QPainter &painter, const CaptionRenderer::Placement &placed, const QSizeF &videoSize,
           const QRectF &canvas);

} // namespace PlacedImages

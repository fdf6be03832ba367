#pragma once

// Layers drawn smaller than their source picture are reduced before they are drawn: the source
// is scaled, still in YCbCr, by averaging the source pixels each canvas pixel covers, to the size
// it takes on the canvas, and then placed pixel for pixel with its edges on whole canvas pixels.
// The painter only copies it (or turns it by quarter turns), so shrunk pictures are filtered
// properly rather than sampled, and a large source is never converted at its full size.
//
// Only layers turned by quarter turns (or flipped) and drawn no larger on either side are reduced;
// any other layer, and one shrunk to less than a pixel, is drawn from the whole picture as before.
// Pure functions; any thread.

#include "platform/av/composition/CompositorInstruction.h"

#include <QRect>
#include <QSize>
#include <QSizeF>

namespace LayerReduction {

// The size to scale a source picture of `stored` size to for `layer` on a canvas of `canvasSize`
// showing a render size of `renderSize`: `stored` itself when the layer is not reduced.
QSize reducedSize(const av::CompositorInstruction::Layer &layer, QSize stored, const QSizeF &renderSize,
                  QSize canvasSize);

// `layer` for its picture scaled from `stored` to `reduced` (from `reducedSize`): the same place
// on the canvas, its edges rounded to whole canvas pixels, its crop scaled with the picture.
av::CompositorInstruction::Layer forReduced(const av::CompositorInstruction::Layer &layer, QSize stored,
                                            QSize reduced, const QSizeF &renderSize, QSize canvasSize);

// Where `layer` puts a picture of `stored` size on the canvas when the picture can be written
// straight into the encoder's 4:2:0 planes: uncropped, upright and unflipped, at its size or
// reduced, inside the canvas and with its corner on even pixels (a chroma sample's corner). None
// when any of these fails and the layer must be drawn. Its opacity is the caller's to blend by.
std::optional<QRect> planesPlace(const av::CompositorInstruction::Layer &layer, QSize stored,
                                 const QSizeF &renderSize, QSize canvasSize);

} // namespace LayerReduction

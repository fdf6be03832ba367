#pragma once

// Where the safe-area guides go over a picture, in the canvas's points. Every length is in units
// u of the picture's width over 1080, so the guides scale with the picture as if it were 1080
// pixels wide; strokes and type have a floor so they stay visible on a small picture.

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace SafeArea {

// The largest rectangle of the video's shape centred in `canvas`; none for a video without a
// positive width and height, or a canvas with no area, where nothing is drawn.
std::optional<QRectF> pictureRect(QSizeF videoSize, QSizeF canvas);
double unit(const QRectF &picture);

// The largest rectangle of `ratio` (width over height) centred in `picture`.
QRectF cropRect(const QRectF &picture, double ratio);
// A crop within a point of the picture on both sides shows all of it and is not drawn.
bool showsWhole(const QRectF &crop, const QRectF &picture);
// The crop label's box: top-left inside the crop for even k, top-right for odd k.
QRectF cropLabelBox(const QRectF &crop, QSizeF textSize, double u, int k);

// The interface zone: the picture less its top 14 %, bottom 35 % and sides 6 %.
QRectF uiSafeRect(const QRectF &picture);
// The zone's title box, its bottom edge centred 12u above the safe rectangle's bottom.
QRectF uiTitleBox(const QRectF &safe, QSizeF textSize, double u);
// The band notes' centres: the middle of the top band and of the bottom band.
QPointF topNoteCentre(const QRectF &picture);
QPointF bottomNoteCentre(const QRectF &picture);

// A label's box: the text plus 20u across and 10u down.
QSizeF labelBoxSize(QSizeF textSize, double u);
double strokeWidth(double u); // max(3u, 1)
double hatchWidth(double u); // max(2u, 1)
double labelFontSize(double u); // max(30u, 8)
double noteFontSize(double u); // max(24u, 8)

} // namespace SafeArea

#pragma once

#include <QImage>

// Blurs an 8-bit alpha image in place with three box passes each way, which together come within
// a few per cent of a Gaussian of standard deviation `sigma` (pixels). A sigma below 0.5 leaves the
// image as it is.
void blurAlpha(QImage &alpha, double sigma);

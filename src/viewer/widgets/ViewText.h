#pragma once

// The text look of the viewer's views: fonts sized in pixels (one point of the designs is one
// pixel) and a label's own text colour.

#include <QColor>
#include <QFont>

class QLabel;

QFont pixelFont(int pixels, QFont::Weight weight = QFont::Normal);
void tint(QLabel *label, const QColor &colour);

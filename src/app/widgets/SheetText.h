#pragma once

// The texts of the sheets: labels at a size in points (one point a logical pixel) and weight, in
// the primary colour or in the quieter secondary and tertiary colours of the dark palette.
//
// Threads: main thread.

#include <QFont>
#include <QString>

class QLabel;

namespace SheetText {

QLabel *label(const QString &text, int size, QFont::Weight weight = QFont::Normal);
QLabel *secondary(const QString &text, int size);
QLabel *tertiary(const QString &text, int size);

} // namespace SheetText

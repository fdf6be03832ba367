#pragma once

// The timeline's two faces: the system font for labels and hints, and a monospaced face for the
// digits of the ruler and the volume badges, so that changing numbers do not shift sideways. Both
// are the program's own "system:" and "mono:" faces as the styles library resolves them, at a size
// in points (one point is one device-independent pixel). Needs a QGuiApplication; main thread.

#include <QFont>

namespace timeline {

enum class FontWeight { regular, medium, semibold, bold };

QFont systemFont(double points, FontWeight weight);
QFont monospacedDigitFont(double points, FontWeight weight);

} // namespace timeline

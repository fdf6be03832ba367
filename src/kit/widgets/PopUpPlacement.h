#pragma once

// Where a pop-up opens: beside the control that opened it and inside the available area of the
// control's screen. It hangs under the control where it fits there, else stands over it where it
// fits there, else takes the side with more room and only as much of its height as that room
// holds, and scrolls the rest. It starts at the control's leading edge; one wider than the room
// left in the control's window ends at the control's trailing edge instead, so it stays over the
// window it belongs to.
//
// Threads: main thread.

#include <QRect>

class QWidget;

namespace kit {

// The tallest a pop-up list is before it scrolls, in device-independent pixels.
inline constexpr int popUpMaximumHeight = 420;

// The frame, in global coordinates, of a pop-up of `wanted` size opened from `control`.
QRect popUpFrame(const QWidget &control, QSize wanted);

} // namespace kit

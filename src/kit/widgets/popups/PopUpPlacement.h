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

class QMenu;
class QWidget;

namespace kit {

// The tallest a pop-up list is before it scrolls, in device-independent pixels.
inline constexpr int popUpMaximumHeight = 420;

// The frame, in global coordinates, of a pop-up of `wanted` size opened from `control`.
QRect popUpFrame(const QWidget &control, QSize wanted);

// Pops `menu` up from `control` where popUpFrame() puts a pop-up of the menu's size, and returns
// at once. A menu over its control ends at the control's top edge; one taller than the screen
// scrolls as menus do.
void popUpMenu(QMenu &menu, const QWidget &control);

} // namespace kit

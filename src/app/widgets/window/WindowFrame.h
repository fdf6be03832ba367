#pragma once

// A top-level window's frame: its geometry with the title bar and borders, which is what the
// window-size option and the scripted-window switches size, centre and click into. Setting the
// frame goes through the window's widget when it has one, so the widget's own geometry follows.
//
// Threads: main thread.

#include <QRect>
#include <QRectF>
#include <QSizeF>

class QWidget;
class QWindow;

namespace WindowFrame {

QRect frame(const QWindow &window);
bool isResizable(const QWindow &window);
// The widget whose window this is; null for a window without one.
QWidget *widget(const QWindow &window);

// Of the visible top-level windows that have a widget and are neither tool windows nor popups,
// the one with the largest frame; on equal areas the earlier in the application's window list.
// Null when no window takes part.
QWindow *largest();

// `size` centred on `area`, extended outward to whole pixels.
QRect centred(QSizeF size, const QRectF &area);
// Gives the window this frame at once: its content is the frame less the frame's margins.
void setFrame(QWindow &window, const QRect &frame);
// Widens the window's size limits where they would keep it from `frame`: the minimum is lowered
// and the maximum raised, and a main window's central widget gives up as much of its minimum, so
// that the content fits the frame rather than running past its edge.
void admitFrame(QWindow &window, const QRect &frame);

} // namespace WindowFrame

#include "PopUpPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kit {

namespace {

QRect availableArea(const QWidget &control, const QRect &controlFrame)
{
    const QScreen *screen = QGuiApplication::screenAt(controlFrame.center());
    if (!screen)
        screen = control.screen();
    return screen ? screen->availableGeometry() : QRect();
}

// The left edge: the control's leading edge, unless the pop-up would then pass the window's
// trailing edge; always inside the area.
int leftEdge(const QWidget &control, const QRect &controlFrame, const QRect &area, int width)
{
    const QWidget *window = control.window();
    const QRect windowFrame(window->mapToGlobal(QPoint(0, 0)), window->size());
    const bool trailing = control.isRightToLeft() || controlFrame.left() + width > windowFrame.right() + 1;
    const int left = trailing ? controlFrame.right() + 1 - width : controlFrame.left();
    return std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - width));
}

} // namespace

QRect popUpFrame(const QWidget &control, QSize wanted)
{
    const QRect controlFrame(control.mapToGlobal(QPoint(0, 0)), control.size());
    const QRect area = availableArea(control, controlFrame);
    if (area.isEmpty())
        return {controlFrame.bottomLeft() + QPoint(0, 1), wanted};
    const int width = std::min(wanted.width(), area.width());
    const int height = std::min(wanted.height(), popUpMaximumHeight);
    const int below = area.bottom() - controlFrame.bottom();
    const int above = controlFrame.top() - area.top();
    const bool under = height <= below || below >= above;
    const int shown = std::min(height, under ? below : above);
    const int top = under ? controlFrame.bottom() + 1 : controlFrame.top() - shown;
    return {leftEdge(control, controlFrame, area, width), top, width, shown};
}

} // namespace kit

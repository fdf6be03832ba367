#include "PopUpPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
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

// Where a menu of `size` opened from `control` starts: at the frame's top left, or, over the
// control, as high as the whole menu so that it ends at the control's top edge.
QPoint menuTopLeft(const QWidget &control, QSize size)
{
    const QRect controlFrame(control.mapToGlobal(QPoint(0, 0)), control.size());
    const QRect frame = popUpFrame(control, size);
    const bool over = frame.bottom() < controlFrame.top();
    return {frame.left(), over ? controlFrame.top() - size.height() : frame.top()};
}

// Keeps an open menu beside its control whenever it takes another size: a menu lays its items out
// again as it shows, and sometimes only after popup() has returned, so one left where its first
// size hint put it would stand off the control. Goes when the menu closes.
class MenuAnchor final : public QObject
{
public:
    MenuAnchor(QMenu &menu, const QWidget &control)
        : QObject(&menu)
        , m_control(&control)
    {
        menu.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = static_cast<QMenu *>(watched);
        if (event->type() == QEvent::Resize && m_control && menu->isVisible())
            menu->move(menuTopLeft(*m_control, menu->size()));
        else if (event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<const QWidget> m_control;
};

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

void popUpMenu(QMenu &menu, const QWidget &control)
{
    menu.ensurePolished();
    new MenuAnchor(menu, control);
    menu.popup(menuTopLeft(control, menu.sizeHint()));
}

} // namespace kit

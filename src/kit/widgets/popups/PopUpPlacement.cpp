#include "kit/widgets/popups/PopUpPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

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

// Keeps an open menu beside its control whenever either takes another size or place: a menu lays
// its items out again as it shows, sometimes only after popup() has returned, and the control moves
// when its window lays out again under the open menu (a panel that an edit from the command line
// shows). Goes when the menu closes.
class MenuAnchor final : public QObject
{
public:
    MenuAnchor(QMenu &menu, const QWidget &control)
        : QObject(&menu)
        , m_menu(&menu)
        , m_control(&control)
    {
        menu.installEventFilter(this);
        // The control and what holds it, up to its window: any of them may move it.
        for (const QWidget *holder = &control; holder; holder = holder->parentWidget()) {
            auto *watched = const_cast<QWidget *>(holder);
            watched->installEventFilter(this);
            m_holders.append(watched);
            if (holder->isWindow())
                break;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_menu && type == QEvent::Hide) {
            stop();
            return false;
        }
        const bool moved = type == QEvent::Resize || (type == QEvent::Move && watched != m_menu);
        if (moved && m_control && m_menu->isVisible()) {
            const QPoint wanted = menuTopLeft(*m_control, m_menu->size());
            if (m_menu->pos() != wanted)
                m_menu->move(wanted);
        }
        return false;
    }

private:
    void stop()
    {
        m_menu->removeEventFilter(this);
        for (const QPointer<QWidget> &holder : std::as_const(m_holders)) {
            if (holder)
                holder->removeEventFilter(this);
        }
        deleteLater();
    }

    // As a plain widget: the anchor still hears the menu's hide while a closing menu is being
    // destroyed, when it is a QMenu no more.
    QWidget *m_menu;
    QPointer<const QWidget> m_control;
    QList<QPointer<QWidget>> m_holders;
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

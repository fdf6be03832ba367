#include "app/widgets/dialogs/FocusReturn.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The window a closing dialog was opened over; none for a dialog of its own.
QWidget *opener(const QWidget &dialog)
{
    return dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
}

// True when the X server gave the keyboard to nobody or to the root window, as it does when the
// window that had it goes without a window manager to pass it on.
bool keyboardOnRoot(xcb_connection_t *connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_input_focus_reply_t *reply
        = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool lost = !reply || reply->focus == XCB_NONE || reply->focus == root
        || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT;
    std::free(reply);
    return lost;
}

void giveFocusBack(const QPointer<QWidget> &opener)
{
    // A dialog still open (the sheet a panel was asked from, or a question that followed the one
    // that closed) is where the keyboard belongs; the opener only when none is.
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = opener;
    if (!window || !window->isVisible() || qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        return;
    window->activateWindow();
    // Qt's request carries the time of the last event it saw, older than the moment the dialog's
    // unmapping gave the keyboard to the root window, so the server ignores it: it is made again
    // at the server's current time, only when nobody else (a window manager) has taken it.
    // The offscreen platform answers for X11 too, without a connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->connection()
        && keyboardOnRoot(x11->connection())) {
        xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, window->winId(), XCB_CURRENT_TIME);
        xcb_flush(x11->connection());
    }
}

} // namespace

void FocusReturn::install()
{
    static QPointer<FocusReturn> installed;
    if (installed)
        return;
    installed = new FocusReturn(qApp);
    qApp->installEventFilter(installed);
}

bool FocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Hide)
        return false;
    const auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    if (QWidget *window = opener(*dialog))
        QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] { giveFocusBack(window); });
    return false;
}

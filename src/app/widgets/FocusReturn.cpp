/*
 * Watches the application's events for dialogs that hide and, one loop turn later, activates the
 * window each was opened over. The filter only observes: it returns false on its paths, so event
 * delivery is unchanged.
 */
#include "FocusReturn.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

// The window a closing dialog was opened over; none for a dialog of its own.
QWidget *opener(const QWidget &dialog)
{
    return dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
}

void giveFocusBack(const QPointer<QWidget> &window)
{
    if (!window || !window->isVisible() || QApplication::activeModalWidget()
        || QApplication::activePopupWidget())
        return;
    window->activateWindow();
}

} // namespace

void FocusReturn::install()
{
    // Guarded by QPointer, so the mark clears itself if the application destroys the filter.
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
    // The window is also the timer's context, so a window destroyed in the meantime cancels the
    // call.
    if (QWidget *window = opener(*dialog))
        QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] { giveFocusBack(window); });
    return false;
}

#pragma once

// Gives the keyboard back to the window that opened a dialog once the dialog goes. A window
// manager does this; without one (kiosk sessions, CI) the X server hands the focus to the root
// window when a dialog closes, and no key reaches the editor until a click. Every dialog of the
// program counts: panels, prompts, alerts and sheets.
//
// The window takes the focus on the next turn of the loop, and only when it still shows and no
// other dialog or menu has opened meanwhile (a question that follows another keeps the keyboard).
//
// Installed once in the launch sequence and never removed; it keeps no state between dialogs.
//
// Threads: main thread, inside the event dispatch.

#include <QObject>

class FocusReturn : public QObject
{
    Q_OBJECT

public:
    // Installs the process's one hook on the application; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

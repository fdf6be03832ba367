#pragma once

// Gives the keyboard back to the window that opened a dialog once the dialog goes. A window
// manager does this; without one (kiosk sessions, CI) the X server hands the focus to the root
// window when a dialog closes, and no key reaches the editor until a click. Every dialog of the
// program counts: panels, prompts, alerts and sheets.
//
// The focus goes, on the next turn of the loop, to the dialog still open when there is one (the
// sheet a panel was asked from, or a question that followed the one that closed), else to the
// opener while it shows; never from under an open menu.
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

#pragma once

// One application-wide hook that sees every key before the menus and windows do. It gives Escape
// its meaning in the editor and keeps the menus' plain keys (Space, S, X, N, the arrows, Backspace,
// Delete, Home, End) away from typing.
//
// Escape without Ctrl, Alt or Meta (Shift does not matter), while an editor state exists: it closes
// the canvas ratio menu, else ends the typing in a focused text field, else clears one level of the
// selection. A field sees its Escape before it loses focus, so one that reverts on Escape (the
// project name) is not committed by the loss of focus. A key goes by untouched while a modal dialog or a
// popup is open (the dialog keeps its Escape), or while no editor window is active.
//
// While a text field has focus (a line edit, an editable text edit or combo box, a spin box):
// Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+A act on the field; Ctrl+Z and Ctrl+Shift+Z run the editor's
// Undo and Redo, not the field's own; every key without Ctrl goes to the field and not to the
// menus; anything else goes its normal way.
//
// Installed once, first in the launch sequence, and never removed; it keeps no state between keys
// and acts on the editor state it was last installed for, while that state exists.
//
// Threads: main thread, inside the event dispatch.

#include "editor/state/StatePointer.h"

#include <QObject>

class AppState;
class QKeyEvent;
class QWidget;

class KeyMonitor : public QObject
{
    Q_OBJECT

public:
    // Installs the process's one monitor on the application for `state`; a later call only points
    // it at its state.
    static void install(AppState &state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    bool escape(QWidget *focus, bool typing, const QKeyEvent &key);
    static bool keepForField(QKeyEvent &key);

    // True while an Escape is handed to the field that has focus.
    bool m_forwarding = false;
    StatePointer m_state;
};

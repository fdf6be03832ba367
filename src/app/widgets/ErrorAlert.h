#pragma once

// The editor's error alert, made over the window that shows it: the message of the editor's
// alert, the button of its action when it has one, and OK, which Escape and the close button also
// choose; the action runs only through its own button. The caller shows it and clears the alert's
// fields once it closes.
//
// Threads: main thread.

class AppState;
class QMessageBox;
class QWidget;

QMessageBox *makeErrorAlert(AppState &state, QWidget &window);

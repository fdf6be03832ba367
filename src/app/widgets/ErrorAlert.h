#pragma once

// The editor's error alert, made over the window that shows it: the message of the editor's
// alert under the product's name, or, when the library's words come with it, the message as the
// heading and those words under it; the button of its action when it has one, and OK, which
// Escape and the close button also choose; the action runs only through its own button. The
// caller shows it and clears the alert's fields once it closes.
//
// Threads: main thread.

class AppState;
class QMessageBox;
class QWidget;

QMessageBox *makeErrorAlert(AppState &state, QWidget &window);

#pragma once

// The editor's error alert, made over the window that shows it. With a heading naming what failed,
// the heading stands above the message, and the library's words, when they come with it, follow as
// a paragraph of their own. Without one, the message's first sentence, which says what failed, is
// the heading; the sentences after it, which say what to do, stand under it, and the library's
// words last. The product's name is only the window's title, for the task list. The
// button of its action when it has one, and OK, which Escape and the close button also choose; the
// action runs only through its own button. The caller shows it and clears the alert's fields once
// it closes.
//
// Threads: main thread.

class AppState;
class QMessageBox;
class QWidget;

QMessageBox *makeErrorAlert(AppState &state, QWidget &window);

#pragma once

// The program's alert: a message box drawn as one of its sheets. A borderless card with rounded
// corners in the dark palette, a flat symbol from the icon table in place of the style's glossy
// one, the title as the heading and the message under it in the secondary tone, and the buttons in
// their roles (ButtonRoles.h): the default one prominent, one marked destructive in red, the
// others bordered. The window title stays the product's name for the task list; there is no title
// bar to repeat it.
//
// It is modal over `parent`, which it dims while it shows as a sheet does, or over the whole program
// without one. It stays a QMessageBox, so
// callers add buttons and read the clicked one as usual; the roles are given when it shows, once
// every button is in place.
//
// Threads: main thread.

#include <QMessageBox>

namespace kit {

class AlertBox : public QMessageBox
{
public:
    // The symbol shown beside the text; `none` for a question with no warning in it.
    enum class Symbol { none, information, warning };

    AlertBox(Symbol symbol, const QString &title, const QString &message, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void styleTexts();
    void styleButtons();
};

} // namespace kit

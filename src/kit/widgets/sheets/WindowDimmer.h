#pragma once

// A shade over the whole of a window while a sheet or an alert stands in front of it, so that
// reads as in front: black at a third of its strength, following the window's size, letting no
// click through to the window. It lives as the window's child; deleting it lifts the shade.
//
// Threads: main thread.

#include <QWidget>

namespace kit {

class WindowDimmer : public QWidget
{
public:
    // Shades `window` at once.
    explicit WindowDimmer(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// Dims the window under `dialog` (its parent's window) each time the dialog shows, until it hides
// or goes: the one way sheets, alerts and file panels shade what they stand in front of. A dialog
// without a parent dims nothing.
void dimWindowWhileShown(QWidget &dialog);

} // namespace kit

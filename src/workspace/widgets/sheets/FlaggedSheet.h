#pragma once

// A sheet that follows a flag of the editor state: while the flag is set a dialog made afresh by
// `make` shows window-modal over the window, and any way it closes (a button, Escape, the window
// going away) clears the flag; clearing the flag anywhere else closes it. Setting the flag while
// it is set changes nothing, so there is never a second sheet.
//
// Threads: main thread. The dialog belongs to the window and is deleted once it has closed.

#include <QObject>
#include <QPointer>

#include <functional>

class QDialog;
class QWidget;
template<class T> class Observed;

class FlaggedSheet : public QObject
{
    Q_OBJECT

public:
    using Maker = std::function<QDialog *(QWidget *window)>;

    // `flag` must outlive this; `window` is the sheet's parent and owns this.
    FlaggedSheet(Observed<bool> &flag, QWidget *window, Maker make);

    // The sheet shown now, or none.
    QDialog *sheet() const { return m_sheet; }

private:
    void follow();

    Observed<bool> &m_flag;
    QWidget *m_window;
    Maker m_make;
    QPointer<QDialog> m_sheet;
};

#pragma once

// A window that is made once and kept: closing it only hides it, and closed() tells the delegate,
// which decides what follows (closing the welcome window with nothing else shown is Quit).
//
// Threads: main thread.

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class KeptWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Sizing { fixed, resizable };

    // A titled window of `size` holding `content`, centred on the primary screen.
    KeptWindow(const QString &title, QSize size, Sizing sizing, QWidget *content);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The primary screen's available area; empty without a screen.
QRect primaryScreenArea();
// Puts `window` in the middle of `area`; an empty area leaves it where it is.
void centreOn(QWidget &window, const QRect &area);
// Puts `window` in the middle of the primary screen's available area.
void centreOnScreen(QWidget &window);

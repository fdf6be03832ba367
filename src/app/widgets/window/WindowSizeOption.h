#pragma once

// The "--window-size=WIDTHxHEIGHT" launch option: the ordinary windows of the program get that
// frame size, centred on the primary screen, so screenshots taken of them repeat exactly.
//
// A window is placed once, the first time it becomes the focus window; moving or resizing it later
// is left to the user. Only top-level windows with a title bar take part: tool windows, popups,
// frameless windows and dialogs with a parent are never touched. A resizable window takes the
// smaller of the request and the screen's available geometry; a window of fixed size keeps its
// size and is only centred. The frame is rounded outward to whole pixels. Without a screen the
// window is left alone and placed the next time it gets the focus.
//
// Threads: main thread.

#include <QObject>
#include <QSizeF>

class QWindow;

class WindowSizeOption : public QObject
{
    Q_OBJECT

public:
    // Watches the application's focus window for as long as it lives.
    explicit WindowSizeOption(QSizeF size, QObject *parent = nullptr);

    // Reads the option from the application's arguments and, when it is valid, keeps it for the
    // life of the application. Called once by the process entry, after the application is made.
    static void install();

private:
    void place(QWindow *window);

    QSizeF m_size;
};

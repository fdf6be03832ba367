#pragma once

// The project window: made once, at the first request to show it, 1200 × 820 by default, and
// never closed. Closing it hides it and tells the delegate (closed()), which shows the welcome
// window; the next request shows the same window again. Its title is the open project's name and
// follows it. Nothing restores it at launch: only the delegate opens it (AppDelegate.h).
//
// Threads: main thread.

#include <QMainWindow>

class AppState;

class ProjectWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize defaultSize {1200, 820};

    explicit ProjectWindow(AppState &state);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
};

#pragma once

// The editor's error alert while the project window does not show: an error raised for what the
// person did in the welcome window (a card's Rename… to a taken name, a video that cannot be
// opened) comes up over that window instead of waiting in the hidden project window.
//
// It follows the editor's alert fields as the project window's alert does (ProjectPresentations.h):
// it shows while they ask, the welcome window shows and the project window does not; it is made anew
// when they change, and clears them however it closes. When the welcome window hides it goes
// without clearing them, and the project window, shown in its place, takes the error over.
//
// Threads: main thread.

#include <QObject>
#include <QPointer>

#include <functional>

class AppState;
class QMessageBox;
class QWidget;

class WelcomeAlert : public QObject
{
    Q_OBJECT

public:
    // `welcome` outlives this; `projectShows` tells whether the project window is on the screen.
    WelcomeAlert(AppState &state, QWidget &welcome, std::function<bool()> projectShows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void remake();
    void dismiss();
    void closed();

    AppState &m_state;
    QWidget &m_welcome;
    std::function<bool()> m_projectShows;
    QPointer<QMessageBox> m_shown;
};

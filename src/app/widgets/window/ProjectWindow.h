#pragma once

// The project window: made once, at the first request to show it, and never closed. It opens
// 1200 × 820 by default, and larger where the screen has room (firstSize), centred on the screen's
// available area. Its content (ContentView) never gets smaller than 1000 × 680. The toolbar's first
// item is the project's name, editable in place, and the editor's actions follow at the trailing
// end (ToolbarItems.h); the title is the name and the subtitle (WindowTitle.h), and follows them.
// The window's modal presentations follow their editor fields (ProjectPresentations.h). Nothing
// restores it at launch: only the delegate opens it (AppDelegate.h).
//
// Close guard. A close request is always refused and then decided on the loop: without an
// application delegate the window just hides; otherwise, when the unsaved-changes question lets
// the project go, the editor resets to an untitled project, the window hides and closed() tells
// the delegate, which shows the welcome window. On "Cancel" window, project and title stay.
//
// Threads: main thread.

#include "app/widgets/window/KeptWindow.h"

#include <QCoroTask>
#include <QMainWindow>

class AppState;
class ProjectPresentations;

class ProjectWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize defaultSize {1200, 820};
    static constexpr QSize minimumContentSize {1000, 680};

    // The size the window opens at on a screen whose available area is `area`: 80 % of it on each
    // axis, never less than defaultSize. The timeline row keeps its height, so on a small window
    // the 9:16 preview above it would shrink to a thumbnail once both side panels show; any room
    // the screen has goes to the viewer row. A screen smaller than the default keeps the default.
    static QSize firstSize(const QRect &area);

    // Opens at firstSize(screenArea), centred on it; an empty area gives the default size.
    explicit ProjectWindow(AppState &state, const QRect &screenArea = primaryScreenArea());

    ProjectPresentations &presentations() const { return *m_presentations; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QCoro::Task<> decideClose();

    AppState &m_state;
    ProjectPresentations *m_presentations;
};

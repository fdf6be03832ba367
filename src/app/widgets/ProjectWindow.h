#pragma once

// The project window: made once, at the first request to show it, 1200 × 820 by default, and
// never closed. Its content (ContentView) never gets smaller than 1000 × 680. The toolbar's first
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

    explicit ProjectWindow(AppState &state);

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

#pragma once

// The project window's scripted switches: environment variables, read at launch, that size the
// largest window, click into it and open the export sheet, the voiceover prompt, the range sheet,
// the ratio menu, the workspace sheet, a recording or a Settings tab, with no hand on the mouse,
// so that screenshots and checks repeat exactly.
//
// Each time the project window is shown, one run goes through the switches in a fixed order. A
// switch whose variable is absent takes no time; a set one (whatever its value, empty included)
// first waits its fixed time and then acts, so the waits of the set switches add up (1, 5, 9, 11,
// 13, 17, 21, 25, 27 and 29 s with every switch set). Values are read after the wait, so a value
// that does not parse still spends it; only the Settings switch reads its tab name first, and one
// that names no tab counts as absent. When the window is hidden the run is cancelled: its remaining
// actions then run one after the other without waiting.
//
// Nothing is reported: a value that does not parse, no window to act on, no clip for the range
// sheet or no application delegate make that action do nothing (or skip bringing the project
// window forward). The commands the actions call report their refusals as they always do.
//
// Sizes are the window frame's, centred on the primary screen and neither held to the screen nor to
// a minimum (Qt still keeps a widget at its own minimum size). Clicks are measured from the frame's
// top-left corner and go through Qt's ordinary input path, so Qt's double-click detection sees
// them.
//
// Threads: main thread; the waits are timers on its event loop.

#include "app/LaunchEnvironment.h"

#include <QObject>

#include <chrono>

class AppState;
class QWidget;

class DebugSwitches : public QObject
{
    Q_OBJECT

public:
    // Watches `window` for being shown and hidden; a child of it. `second` is the length of one
    // second of the waits (shorter in tests). The state must outlive the window.
    DebugSwitches(QWidget &window, AppState &state, LaunchEnvironment environment,
                  std::chrono::milliseconds second = std::chrono::seconds(1));

signals:
    // After each action: its variable, and when it fell due, in seconds of waiting since the run
    // started.
    void acted(const QString &variable, int due);
    // A run went through the whole table.
    void finished();
    // The window was hidden: the runs under way stop waiting.
    void cancelRuns();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Run;

    AppState &m_state;
    LaunchEnvironment m_environment;
    std::chrono::milliseconds m_second;
};

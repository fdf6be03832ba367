/*
 * Turns environment variables into timed actions on the editor's windows and state. Each show of
 * the watched window makes a Run, which walks the steps table by alternating two methods:
 * advance() finds the next switch that is set and starts the timer, and act() performs its action
 * and calls advance() again. Hiding the window emits cancelRuns, which cuts the remaining waits to
 * zero but drops no action. The actions share one signature, so a new switch takes a function and
 * a table row, whose place decides when it acts.
 */
#include "DebugSwitches.h"

#include "app/SwitchValues.h"
#include "app/widgets/window/WindowFrame.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SheetState.h"
#include "editor/state/StateShell.h"
#include "export/ExportCommands.h"
#include "media/Preview.h"
#include "media/clips/ClipCommands.h"
#include "recording/RecordingCommands.h"
#include "workspace/state/WorkspaceState.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>

// Qt's own entry for mouse input, the one QtTest uses. QtTest's click functions space their
// events out so that they never make a double click; these clicks must make one.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers modifiers, int timestamp);

namespace {

using Action = void (*)(AppState &state, const QString &value);

// The wait counts from the end of the previous set switch's action, not from the start of the run.
struct Step
{
    const char *variable;
    int wait;
    Action action;
};

void sizeWindow(AppState &, const QString &value)
{
    const std::optional<QSizeF> size = Launch::windowSwitchSize(value);
    QWindow *window = WindowFrame::largest();
    if (!size || !window)
        return;
    // Without a primary screen there is nothing to centre on, so the frame keeps its top-left
    // corner and changes only its size.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect frame = screen ? WindowFrame::centred(*size, screen->availableGeometry())
                               : QRectF(WindowFrame::frame(*window).topLeft(), *size).toAlignedRect();
    // The asked size is the size, whatever minimum the window's content sets.
    WindowFrame::admitFrame(*window, frame);
    WindowFrame::setFrame(*window, frame);
}

// Sends the press and release pairs straight into Qt's input path. The window is held by a
// QPointer because a handler run by one event may destroy it, which ends the remaining clicks.
void click(AppState &, const QString &value)
{
    const std::optional<Launch::Click> request = Launch::debugClick(value);
    QPointer<QWindow> window = WindowFrame::largest();
    if (!request || !window)
        return;
    // The requested point counts from the frame, while Qt wants local positions from the content
    // area. With a frame at (100, 100), content at (100, 130) and a request of (20, 50), global is
    // (120, 150) and local is (20, 20).
    const QPointF global = QPointF(WindowFrame::frame(*window).topLeft()) + request->point;
    const QPointF local = global - QPointF(window->geometry().topLeft());
    // One time stamp for every event, so that Qt takes the pairs as one multiple click.
    const int timestamp = static_cast<int>(QDeadlineTimer::current().deadline());
    for (int i = 0; i < request->count && window; ++i) {
        // The buttons argument is the state after the event: left held for the press, none for the
        // release.
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, timestamp);
        if (window)
            qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, timestamp);
    }
}

void showAndSeek(AppState &state, const QString &)
{
    bringUpProjectWindow(state);
    preview(state).seek(0.5);
}

void openExport(AppState &state, const QString &)
{
    showRefusal(state, exportPanel(state));
}

void pressRecord(AppState &state, const QString &)
{
    bringUpProjectWindow(state);
    toggleRecording(state);
}

// The first clip that is neither a placeholder nor a text, video tracks before audio; the search
// ends there even when the range sheet refuses that clip.
void openRange(AppState &state, const QString &)
{
    const Project &project = documentState(state).project();
    for (const QList<Track> &tracks : {project.videoTracks(), project.audioTracks()}) {
        for (const Track &track : tracks) {
            for (const Clip &clip : track.clips) {
                if (!clip.placeholderName && !clip.text) {
                    showRefusal(state, editRange(state, clip.id));
                    return;
                }
            }
        }
    }
}

void openRatioMenu(AppState &state, const QString &)
{
    sheetState(state).ratioMenuOpen.set(true);
}

void openWorkspace(AppState &state, const QString &)
{
    workspaceState(state).workspacePanel.set(true);
}

void record(AppState &state, const QString &)
{
    bringUpProjectWindow(state);
    startRecording(state, std::nullopt);
}

// The tab is set before the window is requested, so Settings finds the chosen tab when it shows.
// Without a shell the tab is still set, but no window opens.
void openSettings(AppState &state, const QString &value)
{
    const std::optional<SettingsTab> tab = Launch::settingsTabNamed(value);
    if (!tab)
        return;
    bringUpProjectWindow(state);
    sheetState(state).settingsTab.set(*tab);
    if (ApplicationShell *shell = applicationShell(state))
        shell->showSettings();
}

// Shared by the table and Run::applies(), so that the row and its special case cannot drift apart.
constexpr const char *settingsVariable = "VISTREL_DEBUG_SETTINGS";

// The export switch acts twice: the playhead, then the sheet 2 s later.
constexpr std::array<Step, 10> steps {{
    {"VISTREL_WINDOW", 1, sizeWindow},
    {"VISTREL_DEBUG_CLICK", 4, click},
    {"VISTREL_DEBUG_EXPORT", 4, showAndSeek},
    {"VISTREL_DEBUG_EXPORT", 2, openExport},
    {"VISTREL_DEBUG_RECORD_PROMPT", 2, pressRecord},
    {"VISTREL_DEBUG_RANGE", 4, openRange},
    {"VISTREL_DEBUG_RATIO_MENU", 4, openRatioMenu},
    {"VISTREL_DEBUG_WORKSPACE_PANEL", 4, openWorkspace},
    {"VISTREL_DEBUG_RECORD", 2, record},
    {settingsVariable, 2, openSettings},
}};

} // namespace

// One pass through the table, started by a show; it deletes itself at the end.
class DebugSwitches::Run : public QObject
{
public:
    // The run starts in its constructor. With no switch set, finished() is emitted before the
    // constructor returns, and deleteLater() puts the deletion off until control is back in the
    // event loop.
    explicit Run(DebugSwitches &owner)
        : QObject(&owner)
        , m_owner(owner)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Run::act);
        connect(&owner, &DebugSwitches::cancelRuns, this, &Run::cancel);
        advance();
    }

private:
    // Looks the variable up by iterator, since value() would return an empty string for an absent
    // variable as well as for an empty one. Names are compared by content because equal literals
    // need not share an address.
    bool applies(const Step &step) const
    {
        const QString name = QString::fromLatin1(step.variable);
        const auto found = m_owner.m_environment.constFind(name);
        if (found == m_owner.m_environment.cend())
            return false;
        return qstrcmp(step.variable, settingsVariable) != 0 || Launch::settingsTabNamed(*found).has_value();
    }

    void advance()
    {
        while (m_next < steps.size() && !applies(steps[m_next]))
            ++m_next;
        if (m_next == steps.size()) {
            emit m_owner.finished();
            deleteLater();
            return;
        }
        // The due time adds up the nominal waits even when the run is cancelled or the second is
        // shortened. With only the window and ratio menu switches set, acted() reports 1 and then
        // 1 + 4 = 5, however long the waits really took.
        m_due += steps[m_next].wait;
        m_timer.start(m_cancelled ? std::chrono::milliseconds(0) : m_owner.m_second * steps[m_next].wait);
    }

    void act()
    {
        // The index moves on before the action runs, so the advance() below looks for the step
        // after this one.
        const Step &step = steps[m_next++];
        const QString name = QString::fromLatin1(step.variable);
        step.action(m_owner.m_state, m_owner.m_environment.value(name));
        emit m_owner.acted(name, m_due);
        advance();
    }

    // A hide can arrive while an action is running, when the single-shot timer is inactive. The
    // flag then makes the next advance() use a zero wait; an active timer is restarted at zero
    // here. The flag is never reset, so a later show relies on its own new Run.
    void cancel()
    {
        m_cancelled = true;
        if (m_timer.isActive())
            m_timer.start(0);
    }

    DebugSwitches &m_owner;
    QTimer m_timer;
    std::size_t m_next = 0;
    int m_due = 0;
    bool m_cancelled = false;
};

DebugSwitches::DebugSwitches(QWidget &window, AppState &state, LaunchEnvironment environment,
                             std::chrono::milliseconds second)
    : QObject(&window)
    , m_state(state)
    , m_environment(std::move(environment))
    , m_second(second)
{
    // Only shows after this point are seen: a window already visible starts no run until it is
    // hidden and shown again.
    window.installEventFilter(this);
}

bool DebugSwitches::eventFilter(QObject *watched, QEvent *event)
{
    // Only the program's own show() and hide(): minimizing and restoring do not restart the table.
    if (watched == parent() && !event->spontaneous()) {
        // No pointer to the run is kept: it is a child of this object and deletes itself after the
        // last step. A cancelled run may still be finishing when the next show starts another.
        if (event->type() == QEvent::Show)
            new Run(*this);
        else if (event->type() == QEvent::Hide)
            emit cancelRuns();
    }
    return QObject::eventFilter(watched, event);
}

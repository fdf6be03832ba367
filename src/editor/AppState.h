#pragma once

// The one editor state: the open project, its undo history, the selection and the timeline's
// view, and the services every view, menu, command-line tool and launch hook goes through.
//
// Invariants
// - The project changes only through commit() (one named undo step holding the whole previous
//   project), through a gesture's live edits (one step when the gesture ends), or wholesale when
//   a project is opened, created or reset (adoptProject: no step, history cleared).
// - After a commit the selection, caption bar and active track name things that exist.
// - Observed fields notify only on real change (Observed.h); isDirty's reaction runs on every
//   assignment and restarts the debounced save of a workspace project.
// - Services the state owns (undo, dialogs) outlive the units attached to it (attached()).
//
// Threads: main thread only; work elsewhere resumes there before touching the state.
//
// Failure: an edit that cannot happen leaves the project as it was and returns the sentence
// saying why; the window raises it as errorMessage (RefusalAlert.h), the command line prints it.
//
// Everything else lives in units of its own: the commands as free functions over the state
// (TrackCommands.h, PlaceholderCommands.h, ...; the clips' and the imports' in the media library,
// the subtitles' and the texts' in their libraries), and each subsystem's values in a unit the
// state makes on first use and keeps (attached()): the viewer's (ViewerState.h), the open sheets
// (SheetState.h), the imports, the project file and what earlier runs left (SessionHistory.h)
// here; the asset store, the importer, the preview and the style stores in the media library
// (reached here through MediaSeams.h); the export's, the recording's, the workspace's and the
// subtitles' in their libraries.

#include "EditorValues.h"
#include "model/Clip.h"
#include "model/Project.h"
#include "platform/Observed.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class AttachedServices;
class DialogService;
class UndoManager;

class AppState : public QObject
{
    Q_OBJECT

public:
    // Limits of the view values; each clamp takes the larger of the lower bound and the value,
    // then the smaller of that and the upper bound.
    static constexpr double minZoom = 6, maxZoom = 400;
    static constexpr double minTimelineHeight = 160, maxTimelineHeight = 900;
    static constexpr double defaultTimelineHeight = 300;
    static constexpr int undoLevels = 200;
    static constexpr int workspaceSaveDelayMs = 1000;

    explicit AppState(QObject *parent = nullptr);
    ~AppState() override;

    // True when the process runs under the test runner (XCTestConfigurationFilePath or
    // XCTestSessionIdentifier present, with any value); read once.
    static bool isTesting();

    // Document.
    Observed<Project> project;
    // Selection.
    Observed<std::optional<QUuid>> selection;
    Observed<std::optional<QUuid>> selectedCaption;
    Observed<std::optional<QUuid>> activeTrack;
    // The clip last copied, with the kind of track it came from.
    Observed<std::optional<CopiedClip>> clipboard;
    // Timeline view: points per second, and a counter whose every change asks for a fit.
    Observed<double> zoom {80.0};
    Observed<qint64> fitRequest {0};
    // The window's alert: its text and its optional second button, raised only through
    // RefusalAlert.h. A new message replaces one still shown.
    Observed<std::optional<QString>> errorMessage;
    Observed<std::optional<ErrorAction>> errorAction;
    Observed<std::optional<QUrl>> projectURL;
    Observed<bool> isDirty {false};
    Observed<bool> showTrackPanel {false};
    Observed<bool> snappingEnabled {true};
    Observed<double> timelineHeight;
    Observed<double> timelineScrollY {0.0};
    Observed<qint64> thumbnailRevision {0};

    // Services, created once by the constructor and kept for the life of the state.
    UndoManager &undoManager() const { return *m_undoManager; }
    // Every question goes through this; the default answers by the headless policy.
    DialogService &dialogs() const { return *m_dialogs; }
    void setDialogService(std::unique_ptr<DialogService> dialogs);
    // Hands the dialog service to `wrap` and keeps what it returns in its place: a launch scenario
    // puts a decorator around the service for a while and takes it off again.
    void wrapDialogService(
        const std::function<std::unique_ptr<DialogService>(std::unique_ptr<DialogService>)> &wrap);
    // The units of the subsystems, each made by its own library on first use (AttachedServices.h).
    friend AttachedServices &attached(const AppState &state);

    // Not observed.
    const std::optional<Project> &liveEditSnapshot() const { return m_liveEditSnapshot; }
    // Key of the state's callbacks with the player's tick observers and the thumbnail listeners.
    const QUuid tickID = QUuid::createUuid();
    // The pending debounced save of a workspace project; active while one waits.
    const QTimer &workspaceSaveTimer() const { return m_workspaceSaveTimer; }
    // Raised whenever the open project is replaced wholesale (opened, created, reset): work started
    // for one project checks it before touching the project again.
    quint64 projectSession = 0;

    // Commit and undo (AppStateCommit.cpp).

    // Makes `next` the open project as one undo step named `actionName`. An equal project changes
    // nothing. With `rebuild` the preview is rebuilt (rebuildPreview(), MediaSeams.h) and, when
    // `seekTo` is given, the playhead goes there; without it `seekTo` is not used.
    void commit(const Project &next, const QString &actionName, std::optional<double> seekTo = std::nullopt,
                bool rebuild = true);
    // One undo step running `handler`, a group of its own unless an undo or redo is running, in
    // which case it becomes that step's opposite under the same name.
    void registerUndoStep(const QString &actionName, std::function<void(AppState &)> handler);
    // A gesture's first call keeps the project as the snapshot; later calls keep the first one.
    void beginLiveEdit(bool editing);
    // Ends a gesture's bookkeeping: when the project differs from `snapshot`, marks it dirty and
    // registers one step back to it.
    void registerUndo(const Project &snapshot, const QString &actionName, bool rebuild);
    // Ends a gesture: takes the held snapshot and registers its step. Returns whether one was held.
    bool endLiveEdit(const QString &actionName, bool rebuild);
    // Ends a gesture without a step of its own, keeping the project as it is. Only for a gesture
    // whose object another road took away (a commit removed or locked it): that commit's step
    // already holds the gesture's changes, and a step back to the snapshot would undo both.
    void dropLiveEdit() { m_liveEditSnapshot.reset(); }
    // Undo and redo as the menus and tools run them. A gesture still under way is cancelled by
    // undo (the project returns to the gesture's start) and blocks redo.
    void undo();
    void redo();
    // Makes `next` the open project wholesale: no undo history, no selection, no gesture; raises
    // projectSession. Opening and resetting a project go through it.
    void adoptProject(Project next);
    // Drops a debounced workspace save still waiting, when the project it was for goes.
    void cancelWorkspaceSave() { m_workspaceSaveTimer.stop(); }

    // Selection and view (AppStateSelection.cpp). None changes the project.

    void select(const std::optional<QUuid> &clipID);
    // Drops one level: the caption bar, else the clip (and crop mode), else the track panel.
    void deselect();
    void activateTrack(const QUuid &trackID);
    void zoomBy(double factor);
    // A gesture that sets the height many times stores only its last (Persistence::store) and
    // spares the settings file a write per step.
    enum class Persistence { store, later };
    void setTimelineHeight(double height, Persistence persistence = Persistence::store);

    std::optional<Clip> selectedClip() const;
    std::optional<Track> selectedTrack() const;
    std::optional<Clip> selectedVideoClip() const;
    std::optional<Track> activeTrackValue() const;
    QString clipTitle(const Clip &clip) const;

signals:
    // The debounced save of a workspace project is due; the workspace layer saves on it.
    void workspaceSaveDue();

private:
    void dirtyReaction();
    void dropStaleSelection();
    void cancelLiveEdit();

    std::unique_ptr<UndoManager> m_undoManager;
    std::unique_ptr<DialogService> m_dialogs;

    std::optional<Project> m_liveEditSnapshot;
    QTimer m_workspaceSaveTimer;
    // Last, so that attached services go first: they may refer to the services above.
    std::unique_ptr<AttachedServices> m_attached;
};

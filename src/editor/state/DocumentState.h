#pragma once

// The open project as a document: its value, where it is saved, whether it changed since, and the
// road every edit takes (commit and undo, a gesture's live edits). AppState is made of it and its
// siblings; a unit that reads or edits the document includes this header alone and reaches the
// part through documentState(state), or through the state itself where it has the whole class.
//
// Invariants
// - The project changes only through this class: commitEdit() (one named undo step holding the
//   whole previous project), a gesture's live edits (one step when the gesture ends), wholesale
//   when a project is opened, created or reset (AppState::adoptProject: no step, history cleared),
//   by newer values of its media (updateAssets(): no step), or of the caption styles stored
//   outside it (followStoredStyles(): no step). Everyone else reads it.
// - Each media asset's value is its newest: an undo or redo step commits its project with the
//   values updateAssets() gave since the project was adopted, so a step taken before a probe
//   landed or a file moved never brings the earlier value back.
// - isDirty's reaction runs on every assignment and restarts the debounced save of a workspace
//   project. A gesture's changes set it as they land, not when the gesture ends: a gesture whose
//   end is late or never comes (a field that keeps the focus) still has its changes saved.
// - Once the project has stayed unchanged for memoryReturnDelayMs after a change, the memory freed
//   meanwhile goes back to the system (platform/process/FreedMemory.h): what a removal, a trimmed history
//   or a closed project freed leaves no resident heap behind, with a window or without. Changes
//   without a pause (a script's session) put it off for memoryReturnLongestWaitMs at most.
//
// Threads: main thread only.

#include "editor/state/ProjectEdit.h"
#include "model/Result.h"
#include "model/project/Clip.h"
#include "model/project/Project.h"
#include "platform/Observed.h"
#include "platform/UndoManager.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class AppState;

class DocumentState : public QObject
{
    Q_OBJECT

public:
    static constexpr int undoLevels = 200;
    static constexpr int workspaceSaveDelayMs = 1000;
    static constexpr int memoryReturnDelayMs = 1000;
    static constexpr int memoryReturnLongestWaitMs = 10000;

    OwnedObserved<Project, DocumentState> project;
    Observed<std::optional<QUrl>> projectURL;
    Observed<bool> isDirty {false};
    // Raised whenever the open project is replaced wholesale (opened, created, reset): work started
    // for one project checks it before touching the project again.
    quint64 projectSession = 0;
    // Raised by every edit that changes the project (a commit, a gesture's end, an undo or redo): an
    // open compares it with its start to know whether the project it replaces changed meanwhile.
    quint64 edits() const { return m_edits; }
    // Opens under way (OpenOrder.h); the command line's tools wait while any is.
    int opensInFlight = 0;
    // The titles of the unsaved-changes questions the window waits on (ProjectQuestions.h); the
    // command line changes nothing of the project while any does.
    QStringList projectQuestionsAsked;

    UndoManager &undoManager() const { return *m_undoManager; }

    // The undo history with the media values its steps take, kept aside while another document is
    // tried and given back whole when that one fails.
    struct History
    {
        UndoManager::History steps;
        IDHash<MediaAsset> newestAssets;
    };
    History history() const;
    void restoreHistory(History history);

    // Not observed.
    const std::optional<Project> &liveEditSnapshot() const { return m_liveEditSnapshot; }
    // The pending debounced save of a workspace project; active while one waits.
    const QTimer &workspaceSaveTimer() const { return m_workspaceSaveTimer; }
    // Drops a debounced workspace save still waiting, when the project it was for goes.
    void cancelWorkspaceSave() { m_workspaceSaveTimer.stop(); }

    // The one road from an edit to its step. Makes `next` the open project as one undo step named
    // `actionName`; an equal project changes nothing. With `rebuild` the preview is rebuilt and,
    // when `seekTo` is given, the playhead goes there; without it `seekTo` is not used. After it
    // the selection, caption bar and active track name things that exist.
    void commitEdit(const Project &next, const QString &actionName,
                    std::optional<double> seekTo = std::nullopt, bool rebuild = true);
    // A pure edit's outcome committed so, or its refusal returned with nothing changed.
    Result<void> commitEdit(const Result<Project> &edit, const QString &actionName,
                            std::optional<double> seekTo = std::nullopt, bool rebuild = true);
    // The same for an edit that made something (a new clip's id), which it returns.
    template<class Made>
    Result<Made> commitEdit(const Result<ProjectEdit<Made>> &edit, const QString &actionName,
                            std::optional<double> seekTo = std::nullopt, bool rebuild = true)
    {
        if (!edit)
            return edit.error();
        commit(edit->project, actionName, seekTo, rebuild);
        return edit->made;
    }
    // A gesture's change: `next` becomes the open project with no step of its own, and a change
    // marks it dirty at once, so whatever the project holds is saved, autosaved and recovered. The
    // gesture's first change keeps the project before it as the snapshot; endLiveEdit() ends the
    // gesture in one step back to it. `actionName` and `rebuild` are those its end would take
    // (settleLiveEdit()). A single edit through the same road ends it at once.
    void liveEdit(const Project &next, const QString &actionName, bool rebuild);
    // Ends a gesture: takes the held snapshot and registers its step. Returns whether one was held.
    bool endLiveEdit(const QString &actionName, bool rebuild);
    // Ends the gesture under way, if any, under the name its last change gave: every save,
    // autosave, recovery copy and close settles first, so what is written is a step of the history.
    // A drag that goes on afterwards becomes a second step; nothing is lost or counted twice.
    void settleLiveEdit();
    // Ends a gesture without a step of its own, keeping the project as it is. Only for a gesture
    // whose object another road took away (a commit removed or locked it): that commit's step
    // already holds the gesture's changes, and a step back to the snapshot would undo both.
    void dropLiveEdit() { m_liveEditSnapshot.reset(); }
    // Puts newer values of media in place, by id, without an undo step or the dirty flag: a probe
    // that landed, a file copied elsewhere. Media the project no longer holds stay out of it, but
    // a step that brings them back brings these values.
    void updateAssets(const IDHash<MediaAsset> &assets);
    // Puts the caption styles stored outside the project (the style store) in place of the copies
    // its tracks hold, without an undo step or the dirty flag: `next` differs from the project in
    // those alone.
    void followStoredStyles(const Project &next);
    // Undo and redo as the menus and tools run them. A gesture still under way is cancelled by
    // undo (the project returns to the gesture's start) and blocks redo.
    void undo();
    void redo();
    // Builds the preview composition of the open project and loads it into the player.
    virtual void rebuild(std::optional<double> seekTo = std::nullopt) = 0;

    // The name a clip goes by: its placeholder's, its text's title, else its media's.
    QString clipTitle(const Clip &clip) const;

signals:
    // The debounced save of a workspace project is due, the gesture under way settled; the
    // workspace layer saves on it.
    void workspaceSaveDue();

protected:
    explicit DocumentState(QObject *parent);
    ~DocumentState() override;

    // Makes `next` the open project with a history of its own: no step, the earlier steps, the
    // gesture under way and the newer media values gone; projectSession is raised.
    void replaceProject(Project next);

    // Forgets what the selection names that the project no longer holds; the whole state does it
    // after every change of the project under an edit or an undo.
    virtual void dropStaleSelection() = 0;

    std::unique_ptr<UndoManager> m_undoManager;
    std::optional<Project> m_liveEditSnapshot;
    // What updateAssets() gave since the project was adopted.
    IDHash<MediaAsset> m_newestAssets;

private:
    void commit(const Project &next, const QString &actionName, std::optional<double> seekTo, bool rebuild);
    void beginLiveEdit();
    // Ends a gesture's bookkeeping: when the project differs from `snapshot`, marks it dirty and
    // registers one step back to it.
    void registerUndo(const Project &snapshot, const QString &actionName, bool rebuild);
    // `snapshot` with the newest value of each of its media.
    Project withNewestAssets(Project snapshot) const;
    // One undo step committing `snapshot`, with the newest media, under `actionName`.
    void registerStepBack(const Project &snapshot, const QString &actionName, bool rebuild);
    // One undo step running `handler`, a group of its own unless an undo or redo is running, in
    // which case it becomes that step's opposite under the same name.
    void registerUndoStep(const QString &actionName, std::function<void(DocumentState &)> handler);
    void cancelLiveEdit();
    void dirtyReaction();
    void scheduleMemoryReturn();

    // The step the open gesture's last change named, for settleLiveEdit().
    QString m_liveEditName;
    bool m_liveEditRebuilds = false;
    QTimer m_workspaceSaveTimer;
    QTimer m_memoryReturnTimer;
    // Since the first change the pending return waits for.
    QElapsedTimer m_changesUnreturned;
    quint64 m_edits = 0;
};

// The document of `state`, for a unit that knows the whole state only by its declaration.
DocumentState &documentState(AppState &state);
const DocumentState &documentState(const AppState &state);

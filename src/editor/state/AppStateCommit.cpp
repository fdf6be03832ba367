// The commit road: one named whole-project undo step per edit, gestures, the dirty flag, the
// call for a preview rebuild, newer values of the media and the wholesale replacement of the
// project.

#include "editor/state/AppState.h"

#include "model/workspace/WorkspacePaths.h"
#include "platform/UndoManager.h"

#include <QPointer>

#include <utility>

// Edits, undo steps and redo steps all end here, which is why running a step registers its own
// opposite.
void DocumentState::commit(const Project &next, const QString &actionName, std::optional<double> seekTo,
                           bool rebuild)
{
    // An equal project leaves no step, no dirty mark and no rebuild, even when `seekTo` was given.
    if (next == project())
        return;
    // Registered before the project is set, while project() is still the value to go back to. An
    // observer that commits again during the set then also lands its step on top of this one.
    registerStepBack(project(), actionName, rebuild);
    project.set(next);
    ++m_edits;
    isDirty.set(true);
    dropStaleSelection();
    if (rebuild)
        this->rebuild(seekTo);
}

void DocumentState::commitEdit(const Project &next, const QString &actionName, std::optional<double> seekTo,
                               bool rebuild)
{
    commit(next, actionName, seekTo, rebuild);
}

Result<void> DocumentState::commitEdit(const Result<Project> &edit, const QString &actionName,
                                       std::optional<double> seekTo, bool rebuild)
{
    if (!edit)
        return edit.error();
    commit(*edit, actionName, seekTo, rebuild);
    return {};
}

// Reads the open project rather than the committed one: an observer may already have committed
// again while the first commit was being announced.
void AppState::dropStaleSelection()
{
    const Project &current = project();
    if (selection() && !current.locate(*selection()))
        selection.set(std::nullopt);
    if (selectedCaption()) {
        bool held = false;
        for (const Track &track : current.subtitleTracks())
            held = held || (track.subtitles && track.subtitles->bar(*selectedCaption()));
        if (!held)
            selectedCaption.set(std::nullopt);
    }
    if (activeTrack() && !current.track(*activeTrack())) {
        // A vanished active track gives way to the first remaining one, or to none in a project
        // without tracks.
        activeTrack.set(current.tracks.isEmpty() ? std::nullopt
                                                 : std::optional<QUuid>(current.tracks.first().id));
    }
}

void DocumentState::registerStepBack(const Project &snapshot, const QString &actionName, bool rebuild)
{
    // The step holds the whole earlier project by value. After an edit from A to B, undoing
    // commits A, and that commit registers a step holding B, which becomes the redo. No seek time
    // is passed, so a step asks for no playhead position.
    registerUndoStep(actionName, [snapshot, actionName, rebuild](DocumentState &state) {
        state.commit(state.withNewestAssets(snapshot), actionName, std::nullopt, rebuild);
    });
}

Project DocumentState::withNewestAssets(Project snapshot) const
{
    for (auto newest = m_newestAssets.cbegin(); newest != m_newestAssets.cend(); ++newest) {
        // Media the snapshot does not hold are skipped, so newer values never add an asset to an
        // older project.
        const auto held = std::as_const(snapshot.assets).find(newest.key());
        if (held != snapshot.assets.cend() && *held != *newest)
            snapshot.assets.insert(newest.key(), *newest);
    }
    return snapshot;
}

void DocumentState::updateAssets(const IDHash<MediaAsset> &assets)
{
    Project next = project();
    for (auto it = assets.cbegin(); it != assets.cend(); ++it) {
        // Remembered even when the open project lacks the asset, since an undo may bring it back.
        m_newestAssets.insert(it.key(), it.value());
        if (next.assets.contains(it.key()))
            next.assets.insert(it.key(), it.value());
    }
    project.set(next);
}

void DocumentState::followStoredStyles(const Project &next)
{
    project.set(next);
}

DocumentState::History DocumentState::history() const
{
    return History {m_undoManager->history(), m_newestAssets};
}

void DocumentState::restoreHistory(History history)
{
    m_newestAssets = std::move(history.newestAssets);
    m_undoManager->restoreHistory(std::move(history.steps));
}

void DocumentState::registerUndoStep(const QString &actionName, std::function<void(DocumentState &)> handler)
{
    // A step that runs after the state is gone does nothing.
    QPointer<DocumentState> self(this);
    auto action = [self, handler = std::move(handler)] {
        if (self)
            handler(*self);
    };
    UndoManager &undo = *m_undoManager;
    // During an undo or redo the manager is already collecting the opposite step, so a group is
    // opened only for a fresh edit.
    const bool ownGroup = !undo.isUndoing() && !undo.isRedoing();
    if (ownGroup)
        undo.beginUndoGrouping();
    undo.registerUndo(std::move(action));
    undo.setActionName(actionName);
    if (ownGroup)
        undo.endUndoGrouping();
}

void DocumentState::beginLiveEdit()
{
    // Later changes of the same gesture keep the first snapshot, so the finished step goes back to
    // the gesture's start.
    if (!m_liveEditSnapshot)
        m_liveEditSnapshot = project();
}

void DocumentState::liveEdit(const Project &next, const QString &actionName, bool rebuild)
{
    // Must precede the set below, or the snapshot would already contain the gesture's first
    // change.
    beginLiveEdit();
    m_liveEditName = actionName;
    m_liveEditRebuilds = rebuild;
    const bool changes = next != project();
    project.set(next);
    // Every change, so that a workspace project's debounced save waits for a pause in the gesture.
    if (changes)
        isDirty.set(true);
}

void DocumentState::registerUndo(const Project &snapshot, const QString &actionName, bool rebuild)
{
    // A gesture that ends where it began registers no step. The snapshot is compared with the
    // newest media in it, so a probe that landed during the gesture does not count as an edit.
    if (project() == withNewestAssets(snapshot))
        return;
    ++m_edits;
    isDirty.set(true);
    registerStepBack(snapshot, actionName, rebuild);
}

bool DocumentState::endLiveEdit(const QString &actionName, bool rebuild)
{
    // The snapshot is taken out before anything is announced, so a settle triggered by the dirty
    // flag finds no gesture and cannot register the step twice.
    const std::optional<Project> snapshot = std::exchange(m_liveEditSnapshot, std::nullopt);
    if (snapshot)
        registerUndo(*snapshot, actionName, rebuild);
    return snapshot.has_value();
}

void DocumentState::settleLiveEdit()
{
    endLiveEdit(m_liveEditName, m_liveEditRebuilds);
}

// Undoing during a gesture would leave the gesture's snapshot pointing at a history that no
// longer exists, and its final call would register a step that silently redoes the undone edit.
// The gesture is dropped instead: the project returns to where the gesture began.
void DocumentState::cancelLiveEdit()
{
    // Requires a held snapshot, which undo() checks before calling. The snapshot takes the newest
    // media, so cancelling does not bring back older asset values.
    const Project snapshot = withNewestAssets(*std::exchange(m_liveEditSnapshot, std::nullopt));
    if (snapshot == project())
        return;
    project.set(snapshot);
    // Counted as an edit although no step is registered; a cancelled gesture therefore cannot be
    // redone.
    ++m_edits;
    dropStaleSelection();
    rebuild();
}

void DocumentState::undo()
{
    // The first undo during a gesture only drops the gesture; it takes another call to step back
    // in the history.
    if (m_liveEditSnapshot) {
        cancelLiveEdit();
        return;
    }
    m_undoManager->undo();
}

void DocumentState::redo()
{
    if (!m_liveEditSnapshot)
        m_undoManager->redo();
}

void AppState::rebuild(std::optional<double> seekTo)
{
    ports().media.rebuildPreview(*this, seekTo);
}

void DocumentState::replaceProject(Project next)
{
    // The old gesture, steps and media values go before the new project is announced, so an
    // observer that undoes or settles at that moment cannot bring the old project back.
    m_liveEditSnapshot.reset();
    m_undoManager->removeAllActions();
    m_newestAssets.clear();
    project.set(std::move(next));
    ++projectSession;
}

void AppState::adoptProject(Project next)
{
    // Cleared while the old project is still open, so the new one is never announced with a
    // selection from the old. The active track has to wait for the new project's tracks.
    selection.set(std::nullopt);
    selectedCaption.set(std::nullopt);
    replaceProject(std::move(next));
    const QList<Track> &tracks = project().tracks;
    activeTrack.set(tracks.isEmpty() ? std::nullopt : std::optional<QUuid>(tracks.first().id));
}

void DocumentState::dirtyReaction()
{
    // Each assignment of true restarts the wait: edits at 0 and 600 ms give one save at about 1600
    // ms. Assigning false does not stop a timer already running.
    if (isDirty() && projectURL() && Workspace::isProjectDocument(*projectURL()))
        m_workspaceSaveTimer.start();
}

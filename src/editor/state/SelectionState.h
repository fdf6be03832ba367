#pragma once

// What the user has picked in the open project: a clip, a caption bar, the active track and
// whether its panel is open, and the clip last copied, with the queries that resolve them against
// the project. A unit that draws, reads or changes the selection includes this header and reaches
// the part through selectionState(state).
//
// Invariant: after a commit the selection, caption bar and active track name things that exist.
//
// Threads: main thread only.

#include "editor/state/EditorValues.h"
#include "model/project/Clip.h"
#include "model/project/Project.h"
#include "platform/Observed.h"

#include <QUuid>

#include <optional>

class AppState;

class SelectionState
{
public:
    Observed<std::optional<QUuid>> selection;
    Observed<std::optional<QUuid>> selectedCaption;
    Observed<std::optional<QUuid>> activeTrack;
    Observed<bool> showTrackPanel {false};
    // The clip last copied, with the kind of track it came from.
    Observed<std::optional<CopiedClip>> clipboard;

    // None of these changes the project.
    void select(const std::optional<QUuid> &clipID);
    // Drops one level: the caption bar, else the clip (and crop mode), else the track panel.
    void deselect();
    void activateTrack(const QUuid &trackID);

    std::optional<Clip> selectedClip() const;
    std::optional<Track> selectedTrack() const;
    std::optional<Clip> selectedVideoClip() const;
    std::optional<Track> activeTrackValue() const;

protected:
    // Resolves against `project`, which outlives the selection.
    explicit SelectionState(const Observed<Project> &project);
    SelectionState(const SelectionState &) = delete;
    SelectionState &operator=(const SelectionState &) = delete;
    ~SelectionState() = default;

    // What else a selection moves, which the whole state holds: the playhead onto a clip selected
    // while it stands outside it, and the crop mode off when the clip is let go.
    virtual void bringPlayheadTo(const Clip &clip) = 0;
    virtual void leaveCropMode() = 0;

private:
    const Observed<Project> &m_project;
};

// The selection of `state`, for a unit that knows the whole state only by its declaration.
SelectionState &selectionState(AppState &state);
const SelectionState &selectionState(const AppState &state);

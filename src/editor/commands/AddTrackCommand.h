#pragma once

// Adding a track: the window's track menus and add button, and the command line's track_add. The
// new track is empty, named after its kind and placed where Project::addTrack() puts that kind,
// or at the index asked for, and becomes the active track: one step named after its kind ("Add
// Audio Track"). The command line may also name it and make it free or magnetic; that is a step of
// its own, "Set Up Track", taken only when it changes the track and without a rebuild, since an
// empty track shows nothing.
//
// Threads: main thread, like the state.

#include "editor/state/ProjectEdit.h"
#include "model/project/Project.h"
#include "model/project/Track.h"

#include <QString>
#include <QUuid>

#include <optional>

class AppState;

struct NewTrack
{
    TrackKind kind = TrackKind::video;
    // The index in the track list, clamped into it (0 is the top layer); else the kind's place.
    std::optional<qsizetype> at {};
    // Set up after the add: the name as given, and the magnetic flag.
    std::optional<QString> name {};
    std::optional<bool> magnetic {};
};

// The project with the empty track added, and its identifier.
ProjectEdit<QUuid> trackAddedProject(const Project &project, const NewTrack &track);
// The project with the track's name and magnetic flag set as `wanted` asks; unchanged without it.
Project trackSetUpProject(const Project &project, const QUuid &trackID, const NewTrack &wanted);
// Commits both steps and makes the track the active one; the new track's identifier.
QUuid addTrack(AppState &state, const NewTrack &track);

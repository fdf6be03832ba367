#pragma once

// Putting a piece of a media file on a track: the window's import lands each file through it, and
// the command line's clip_add. The rules of it are here once: only video and audio tracks take
// media, the track must be unlocked, the media must fit the track's kind (MediaFit.h), the clip
// must last 0.1 s, it goes where Project::place() finds room, and nothing may end past the longest
// timeline. Audio is kept inside the timeline. A refusal leaves the project as it was.
//
// Threads: main thread for the command; the rules are plain functions over values.

#include "media/clips/Placement.h"
#include "model/Result.h"
#include "model/project/Project.h"

class AppState;

// A photo's clip when no length is asked for: the window's import and clip_add alike.
inline constexpr double kPhotoClipLength = 3;

struct NewClip
{
    // Joins the project's media when the project lacks it.
    MediaAsset asset;
    // Its id and source window; its start is where it lands.
    Clip clip;
    // The track as the caller chose it: a track that has left the project since leaves no room.
    Track track;
    // The wanted start.
    double at = 0;
};

// Whether the track may take media at all: its kind, then its lock.
Result<void> mayAddTo(const Project &project, const Track &track);
// The project with the clip placed on it.
Result<Project> withClipAdded(Project project, const NewClip &added);
// Commits withClipAdded() as "Add Clip" ("Add Audio" on an audio track) and selects the clip.
Result<Placement> addClip(AppState &state, const NewClip &added);

/*
 * Finds the latest clip end among the video tracks and among the audio tracks, walking a track
 * again only when its clips no longer share storage with the copy held under its id.
 */
#include "model/project/TrackEnds.h"

#include "model/project/Project.h"

#include <algorithm>
#include <optional>

TrackEnds::Lengths TrackEnds::lengths(const Project &project)
{
    IDHash<Held> held;
    held.reserve(project.tracks.size());
    std::optional<double> video;
    std::optional<double> audio;
    for (const Track &track : project.tracks) {
        if (track.kind != TrackKind::video && track.kind != TrackKind::audio)
            continue;
        Held kept = m_held.take(track.id);
        if (!kept.clips.sharesStorageWith(track.clips))
            kept = {track.clips, track.end()};
        std::optional<double> &latest = track.kind == TrackKind::video ? video : audio;
        // Starting from the track's own end, not 0, lets the first track of a kind set the value.
        latest = std::max(latest.value_or(kept.end), kept.end);
        held.insert(track.id, std::move(kept));
    }
    // Tracks gone since the last call are dropped with the old table.
    m_held = std::move(held);
    return {video.value_or(0), audio.value_or(0)};
}

/*
 * Answers questions about a project's tracks and clips by plain scans of the track list, keeping
 * nothing between calls. Searches run in list order, top track first, so the first match is the
 * uppermost one. Lists come back as copies, whose edits do not reach the project, while a single
 * track comes back as a pointer into it, good only until the track list changes.
 */
#include "model/project/Project.h"

#include "model/workspace/CanonicalPath.h"

#include <algorithm>

namespace {

QList<Track> tracksOfKind(const QList<Track> &tracks, TrackKind kind)
{
    QList<Track> found;
    for (const Track &t : tracks) {
        if (t.kind == kind)
            found.append(t);
    }
    return found;
}

double latestEnd(const QList<Track> &tracks, TrackKind kind)
{
    // Stays empty until a track of the kind turns up, so the first end is taken as it is; a
    // project without such a track gets 0.
    std::optional<double> latest;
    for (const Track &t : tracks) {
        // Each end once: it walks the track's clips.
        if (t.kind == kind) {
            const double end = t.end();
            latest = std::max(latest.value_or(end), end);
        }
    }
    return latest.value_or(0);
}

} // namespace

const Track *Project::track(const QUuid &trackID) const
{
    for (const Track &t : tracks) {
        if (t.id == trackID)
            return &t;
    }
    return nullptr;
}

// Searches through the const trackIndex() first: indexing a non-const QList copies its data when
// that is shared, so a miss costs no copy.
Track *Project::track(const QUuid &trackID)
{
    const std::optional<qsizetype> index = trackIndex(trackID);
    return index ? &tracks[*index] : nullptr;
}

std::optional<qsizetype> Project::trackIndex(const QUuid &trackID) const
{
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        if (tracks[i].id == trackID)
            return i;
    }
    return std::nullopt;
}

// Both positions are plain indexes, so adding, removing or sorting tracks or clips makes the
// answer stale.
std::optional<Project::ClipLocation> Project::locate(const QUuid &clipID) const
{
    for (qsizetype t = 0; t < tracks.size(); ++t) {
        const ClipList &clips = tracks[t].clips;
        for (qsizetype c = 0; c < clips.size(); ++c) {
            if (clips[c].id == clipID)
                return ClipLocation {t, c};
        }
    }
    return std::nullopt;
}

QList<Clip> Project::allClips() const
{
    QList<Clip> clips;
    for (const Track &t : tracks)
        clips.append(t.clips.toList());
    return clips;
}

QList<Track> Project::videoTracks() const
{
    return tracksOfKind(tracks, TrackKind::video);
}

QList<Track> Project::audioTracks() const
{
    return tracksOfKind(tracks, TrackKind::audio);
}

QList<Track> Project::textTracks() const
{
    return tracksOfKind(tracks, TrackKind::text);
}

QList<Track> Project::subtitleTracks() const
{
    return tracksOfKind(tracks, TrackKind::subtitles);
}

QList<Track> Project::transcribableTracks() const
{
    QList<Track> found;
    for (const Track &t : tracks) {
        if ((t.kind == TrackKind::video || t.kind == TrackKind::audio) && !t.clips.isEmpty())
            found.append(t);
    }
    return found;
}

bool Project::hasVideo() const
{
    return std::any_of(tracks.begin(), tracks.end(),
                       [](const Track &t) { return t.kind == TrackKind::video && !t.clips.isEmpty(); });
}

bool Project::hasClips() const
{
    return std::any_of(tracks.begin(), tracks.end(), [](const Track &t) { return !t.clips.isEmpty(); });
}

// An asset counts by its original file or by the one played in its place; comparing canonical
// paths lets two spellings of one path match.
bool Project::readsFile(const QUrl &file) const
{
    const QString path = canonicalPath(file);
    return std::any_of(assets.cbegin(), assets.cend(), [&](const MediaAsset &asset) {
        return canonicalPath(asset.url) == path || canonicalPath(asset.playbackURL) == path;
    });
}

bool Project::anySolo() const
{
    return std::any_of(tracks.begin(), tracks.end(), [](const Track &t) { return t.isSolo; });
}

double Project::videoDuration() const
{
    return latestEnd(tracks, TrackKind::video);
}

double Project::audioDuration() const
{
    return latestEnd(tracks, TrackKind::audio);
}

// The wished-for track wins only if it exists, is of the kind and is unlocked; otherwise the
// uppermost unlocked track of the kind stands in, and null means there is none.
const Track *Project::preferredTrack(TrackKind kind, const std::optional<QUuid> &preferring) const
{
    if (preferring) {
        const Track *preferred = track(*preferring);
        if (preferred && preferred->kind == kind && !preferred->isLocked)
            return preferred;
    }
    for (const Track &t : tracks) {
        if (t.kind == kind && !t.isLocked)
            return &t;
    }
    return nullptr;
}

// Walks down until something covers the frame. With a clip at opacity 0.5 above one at 1.0, the
// lower is returned; with nothing solid below, the 0.5 clip is.
std::optional<Project::VisibleClip> Project::topVideoClip(double time) const
{
    std::optional<VisibleClip> seeThrough;
    for (const Track &t : tracks) {
        if (t.kind != TrackKind::video || t.isHidden)
            continue;
        const std::optional<qsizetype> index = t.clipIndex(time);
        if (!index)
            continue;
        const Clip &candidate = t.clips[*index];
        if (candidate.isPlaceholder() || t.opacity >= 0.999)
            return VisibleClip {t, candidate};
        // Only the first see-through clip is remembered, so the uppermost one is the fallback.
        if (!seeThrough)
            seeThrough = VisibleClip {t, candidate};
    }
    return seeThrough;
}

/*
 * Builds, names and orders a project's tracks. New tracks start from one helper that gives them a
 * fresh id, a kind and a name; the callers then set the flags, choose the index and insert.
 * Placing a clip is handed to Placing.
 */
#include "model/project/Project.h"

#include "model/project/Placing.h"

#include <algorithm>

namespace {

Track emptyTrack(TrackKind kind, QString name)
{
    Track track;
    track.id = QUuid::createUuid();
    track.kind = kind;
    track.name = std::move(name);
    return track;
}

qsizetype countOfKind(const QList<Track> &tracks, TrackKind kind)
{
    return std::count_if(tracks.begin(), tracks.end(), [kind](const Track &t) { return t.kind == kind; });
}

// New video goes just below the video tracks at the top: to the first track that is not video.
qsizetype defaultIndex(const QList<Track> &tracks, TrackKind kind)
{
    switch (kind) {
    case TrackKind::subtitles:
    case TrackKind::text:
        return 0;
    case TrackKind::audio:
        return tracks.size();
    case TrackKind::video:
        break;
    }
    // With tracks video, video, audio this gives 2; when all are video, or there are none, it
    // gives the track count, which appends.
    const auto firstOther = std::find_if(tracks.begin(), tracks.end(),
                                         [](const Track &t) { return t.kind != TrackKind::video; });
    return firstOther - tracks.begin();
}

} // namespace

QList<Track> Project::defaultTracks()
{
    Track video = emptyTrack(TrackKind::video, QStringLiteral("Video 1"));
    video.isMagnetic = true;
    Track audio = emptyTrack(TrackKind::audio, QStringLiteral("Audio 1"));
    audio.ducks = true;
    return {video, audio};
}

QUuid Project::addTrack(TrackKind kind, const std::optional<QString> &name, std::optional<qsizetype> at)
{
    // Counted before the insertion, so the default name and the magnetic flag below both depend on
    // the tracks already there: with two audio tracks the suffix is 3.
    const qsizetype sameKind = countOfKind(tracks, kind);
    Track track = emptyTrack(
        kind, name.value_or(trackKindName(kind) + QLatin1Char(' ') + QString::number(sameKind + 1)));
    // Only a video track added while the project has no other video track becomes magnetic.
    track.isMagnetic = kind == TrackKind::video && sameKind == 0;
    track.ducks = kind == TrackKind::audio;
    // A requested index outside the list is brought to its nearer end; the track count itself is
    // allowed and appends.
    const qsizetype index = std::clamp<qsizetype>(at.value_or(defaultIndex(tracks, kind)), 0, tracks.size());
    tracks.insert(index, track);
    return track.id;
}

QUuid Project::addSubtitleTrack(const SubtitleData &subtitles, const std::optional<QString> &name)
{
    const qsizetype existing = countOfKind(tracks, TrackKind::subtitles);
    const QString defaultName
        = existing == 0 ? QStringLiteral("Subtitles") : QStringLiteral("Subtitles %1").arg(existing + 1);
    Track track = emptyTrack(TrackKind::subtitles, name.value_or(defaultName));
    track.subtitles = subtitles;
    tracks.insert(0, track);
    return track.id;
}

void Project::moveTrack(const QUuid &trackID, qsizetype by)
{
    const std::optional<qsizetype> from = trackIndex(trackID);
    if (!from)
        return;
    // Bounding the step first keeps the sum below from overflowing for an extreme `by`. With 3
    // tracks, from 1 and by 100, step is 3, the sum 4 and the target 2.
    const qsizetype step = std::clamp<qsizetype>(by, -tracks.size(), tracks.size());
    const qsizetype to = std::clamp<qsizetype>(*from + step, 0, tracks.size() - 1);
    if (to != *from)
        tracks.move(*from, to);
}

std::optional<QUuid> Project::place(Clip clip, const QUuid &trackID, double at)
{
    return Placing(*this).place(std::move(clip), trackID, at);
}

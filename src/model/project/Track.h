#pragma once

// One row of the timeline. A magnetic track plays its clips end to end from 0 in list order; a
// free track keeps every clip at its own start, sorted by timelineStart.

#include "model/SharedOptional.h"
#include "model/overlays/SubtitleData.h"
#include "model/project/ClipList.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

enum class TrackKind { video, audio, subtitles, text };

template<> struct EnumNames<TrackKind>
{
    static constexpr std::array<std::pair<TrackKind, std::string_view>, 4> entries {{
        {TrackKind::video, "video"},
        {TrackKind::audio, "audio"},
        {TrackKind::subtitles, "subtitles"},
        {TrackKind::text, "text"},
    }};
};

// The kind's word in track names and messages: "Video", "Audio", "Subtitles", "Text".
QString trackKindName(TrackKind kind);

struct Track
{
    QUuid id;
    TrackKind kind = TrackKind::video;
    QString name;
    bool isMagnetic = false;
    bool isMuted = false;
    bool isSolo = false;
    float volume = 1;
    bool ducks = false;
    ClipList clips;
    bool isLocked = false;
    bool isHidden = false;
    SharedOptional<SubtitleData> subtitles;
    double opacity = 1;

    bool operator==(const Track &other) const;

    // Layout queries (TrackLayout.cpp). Lookups scan `clips` in array order; the first match wins.

    // The room around a clip: the latest end before it and the earliest start after it, within
    // kTimeTolerance. Clips overlapping it count for neither; infinity when nothing follows.
    struct Neighbors
    {
        double previousEnd = 0;
        double nextStart = 0;
    };

    // Subtitles: the end of the subtitle data (0 without). Other kinds: the latest clip end, or 0.
    double end() const;
    const Clip *clip(const QUuid &clipID) const;
    Clip *clip(const QUuid &clipID);
    std::optional<qsizetype> clipIndex(double time) const;
    Neighbors neighbors(const QUuid &clipID) const;
    // Where a clip dropped at `time` goes on a magnetic track: before the first clip whose midpoint
    // lies after the time.
    qsizetype insertionIndex(double time) const;
    // The start nearest `near` at which `length` seconds fit between the other clips of a free
    // track, ending by `limit` when one is given; nothing when no gap is long enough. A gap up to
    // kTimeTolerance too short still fits, the clip then starting that much early, but never before 0.
    std::optional<double> freeStart(double length, double near, const std::optional<QUuid> &excluding = {},
                                    std::optional<double> limit = {}) const;

    // Restores the track's order: a magnetic track is packed end to end from 0 in array order, a
    // free track is sorted by start (stably).
    void normalize();

    // Clip editing (ClipEditing.cpp).

    // Lays a clip over the track, as a recorded take: clips it overlaps lose the covered part,
    // keeping a head and a tail only when each is longer than kShortestPiece. Kind and lock are
    // unchecked.
    void overwrite(const Clip &clip);
};

template<> struct JsonCodec<Track>
{
    static JSONValue encode(const Track &track);
    static Track decode(const JSONValue &value);
};

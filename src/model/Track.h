#pragma once

// One row of the timeline. A magnetic track plays its clips end to end from 0 in list order; a
// free track keeps every clip at its own start, sorted by timelineStart.

#include "Clip.h"
#include "SubtitleData.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

enum class TrackKind { video, audio, subtitles, text };

template<>
struct EnumNames<TrackKind>
{
    static constexpr std::array<std::pair<TrackKind, std::string_view>, 4> entries{{
        {TrackKind::video, "video"},
        {TrackKind::audio, "audio"},
        {TrackKind::subtitles, "subtitles"},
        {TrackKind::text, "text"},
    }};
};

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
    QList<Clip> clips;
    bool isLocked = false;
    bool isHidden = false;
    std::optional<SubtitleData> subtitles;
    double opacity = 1;

    bool operator==(const Track &other) const;
};

template<>
struct JsonCodec<Track>
{
    static nlohmann::json encode(const Track &track);
    static Track decode(const nlohmann::json &value);
};

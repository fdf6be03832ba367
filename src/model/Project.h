#pragma once

// A project is one value: the media it knows, its tracks (index 0 is the top layer), its canvas
// and an optional brief. Every container is one of Qt's implicitly shared ones, so copying a
// project for an undo snapshot costs a few reference counts whatever its size; an edit detaches
// only the lists it changes.

#include "AspectPreset.h"
#include "MediaAsset.h"
#include "Track.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

struct Project
{
    QHash<QUuid, MediaAsset> assets;
    QList<Track> tracks;
    AspectPreset aspect = AspectPreset::portrait;
    std::optional<QString> brief;

    bool operator==(const Project &other) const;
};

// The asset map is always written empty: documents carry their media as separate references, and
// the map in a file that is read must be well formed but is otherwise ignored by the readers.
template<>
struct JsonCodec<Project>
{
    static nlohmann::json encode(const Project &project);
    static Project decode(const nlohmann::json &value);
};

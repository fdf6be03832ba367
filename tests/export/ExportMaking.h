#pragma once

// Projects over real media, built the way the export commands build them, and what ffprobe says of
// the files the exporter writes.

#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "render/composition/CompositionBuilder.h"

#include <QJsonObject>
#include <QString>

#include <memory>

namespace exportmaking {

struct Timeline
{
    Project project;
    std::unique_ptr<AssetStore> assets = std::make_unique<AssetStore>();

    // Adds the media to the project and the store; returns its id.
    QUuid add(const LoadedAsset &asset);
    BuiltComposition build(const CompositionBuilder::Output &output) const;
};

// A 180 x 320 portrait timeline: the long movie for `seconds` on a video track.
Timeline movieTimeline(double seconds);

// ffprobe's JSON of a file's format and streams; empty when ffprobe rejects it.
QJsonObject probe(const QString &path);
// The RMS level of the file's sound between two times.
double soundLevel(const QString &path, double from, double to);

} // namespace exportmaking

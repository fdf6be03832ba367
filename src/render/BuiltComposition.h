#pragma once

// The composition built from one project for the preview, export, still frames and audio
// extraction: its length, canvas, dynamic range and which composition track plays each timeline
// track and clip. The media objects themselves (composition tracks, video composition, audio mix)
// join this value with the composition builder.

#include <QHash>
#include <QSizeF>
#include <QUuid>

#include <cstdint>
#include <optional>

struct BuiltComposition
{
    std::optional<int32_t> fillerTrackID;
    double duration = 0;
    QSizeF renderSize;
    bool isHDR = false;
    // Timeline track id to composition video track id.
    QHash<QUuid, int32_t> videoTrackIDs;
    // Clip id to composition audio track id.
    QHash<QUuid, int32_t> audioTrackIDs;
};

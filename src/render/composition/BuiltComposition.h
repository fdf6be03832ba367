#pragma once

// The composition built from one project for the preview, export, still frames and audio
// extraction: the timed tracks, how their pictures become frames and how loud each sound lane
// plays, with its length, canvas, dynamic range and which composition track plays each timeline
// track and clip. A value; copies share the probed assets.

#include "model/json/IDKey.h"
#include "platform/av/composition/AudioMix.h"
#include "platform/av/composition/Composition.h"
#include "platform/av/composition/VideoComposition.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QUuid>

#include <cstdint>
#include <optional>

struct BuiltComposition
{
    // A stretch of timeline seconds that one instruction of the video composition draws.
    struct Stretch
    {
        double start = 0;
        double end = 0;

        bool operator==(const Stretch &) const = default;
    };

    av::Composition composition;
    av::VideoComposition videoComposition;
    std::optional<int32_t> fillerTrackID;
    // Absent when no clip contributes sound.
    std::optional<av::AudioMix> audioMix;
    double duration = 0;
    QSizeF renderSize;
    bool isHDR = false;
    // Timeline track id to composition video track id, for each visible video track with clips.
    IDHash<int32_t> videoTrackIDs;
    // Clip id to the composition audio track id of its sound lane, for each clip whose sound was placed.
    IDHash<int32_t> audioTrackIDs;
    // Timeline track id to the composition audio track ids of its sound lanes, in the order they
    // were made, for each track with sound placed.
    IDHash<QList<int32_t>> soundLanes;
    // The seconds each instruction of `videoComposition` was cut at, in its order: what a later
    // update recomputes an instruction's layers from.
    QList<Stretch> stretches;
};

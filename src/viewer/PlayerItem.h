#pragma once

// What the player plays: the loaded build's composition with the audio mix and the video
// composition it is played with. Live edits swap the last two in place.

#include "platform/av/composition/AudioMix.h"
#include "platform/av/composition/Composition.h"
#include "platform/av/composition/VideoComposition.h"

#include <optional>

struct PlayerItem
{
    av::Composition composition;
    std::optional<av::AudioMix> audioMix;
    av::VideoComposition videoComposition;
    // Seconds; the build's length, which the player plays to.
    double duration = 0;
};

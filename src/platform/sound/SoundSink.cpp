/*
 * Tries the sound device first and falls back to the null sink, so callers always get a sink.
 */
#include "platform/sound/SoundSink.h"

#include "platform/sound/NullSoundSink.h"
#include "platform/sound/SoundDevices.h"

std::unique_ptr<SoundSink> SoundSink::open(Clock clock)
{
    if (SoundDevices *devices = SoundDevices::shared()) {
        // Passes a copy of the clock, as the null sink may still need it.
        if (std::unique_ptr<SoundSink> device = devices->openOutput(clock))
            return device;
    }
    return std::make_unique<NullSoundSink>(std::move(clock));
}

/*
 * Tries the real device first and falls back to a NullSoundSink, so callers get a sink either way.
 */
#include "SoundSink.h"

#include "DeviceSoundSink.h"

std::unique_ptr<SoundSink> SoundSink::open(Clock clock)
{
    if (std::unique_ptr<DeviceSoundSink> device = DeviceSoundSink::open(clock))
        return device;
    return std::make_unique<NullSoundSink>(std::move(clock));
}

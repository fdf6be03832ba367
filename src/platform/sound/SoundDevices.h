#pragma once

// The sound devices: the default output the player's sink plays on, and the inputs a voiceover
// records from. They go through Qt Multimedia, which brings a dozen libraries (the sound server's
// client, Qt Network, audio codecs) that a window showing nothing playable has no use for; so they
// live in a module of their own (sounddevices/), which the first sink, input list or recording
// loads and which stays loaded for the life of the process.
//
// The module is looked for where an installed program keeps it (lib/vistrel beside the program's
// bin folder), then where the build made it. Without it there are no devices: the player plays on
// the null sink and no device input is listed; the dynamic loader's reason is logged once.
//
// Threads: the main thread, where Qt Multimedia keeps its device list.

#include "platform/sound/SoundInput.h"
#include "platform/sound/SoundInputs.h"
#include "platform/sound/SoundSink.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class SoundDevices
{
public:
    virtual ~SoundDevices() = default;

    // A sink on the default output; nothing when there is none or it will not start.
    virtual std::unique_ptr<SoundSink> openOutput(SoundSink::Clock clock) = 0;
    // The device inputs that can record, less the monitors of outputs that a sound server lists
    // as inputs (PulseAudio's ".monitor" sources). Read afresh on every call.
    virtual QList<SoundInputInfo> inputs() = 0;
    virtual std::optional<SoundInputInfo> defaultInput() = 0;
    // The input of inputs() with `uid`; nothing when none has it or it offers no usable format.
    virtual std::unique_ptr<SoundInput> openInput(const QString &uid) = 0;

    // The module's devices, loaded at the first call; null when the module cannot be loaded.
    static SoundDevices *shared();
};

// The module's one function, `extern "C" SoundDevices *vistrelSoundDevices()`, found by this name.
inline constexpr const char *soundDevicesEntry = "vistrelSoundDevices";

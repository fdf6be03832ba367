/*
 * Converts the platform's sound inputs into numbered devices; both lookups search a new listing by
 * uid, so an id may differ between calls.
 */
#include "AudioInputs.h"

#include "platform/sound/SoundInputs.h"

QList<AudioInputDevice> AudioInputs::list()
{
    QList<AudioInputDevice> devices;
    uint32_t id = 0;
    for (const SoundInputInfo &input : SoundInputs::list())
        devices.append({++id, input.uid, input.name});
    return devices;
}

std::optional<AudioInputDevice> AudioInputs::device(const QString &uid)
{
    for (const AudioInputDevice &device : list()) {
        if (device.uid == uid)
            return device;
    }
    return std::nullopt;
}

std::optional<AudioInputDevice> AudioInputs::defaultDevice()
{
    const std::optional<SoundInputInfo> input = SoundInputs::defaultInput();
    // A default input that the listing lacks gives none, just like having no default.
    return input ? device(input->uid) : std::nullopt;
}

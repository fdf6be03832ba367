// The module's devices: Qt Multimedia's default output and audio inputs (platform/sound/SoundDevices.h).
#include "DeviceSoundInput.h"
#include "DeviceSoundSink.h"
#include "platform/sound/SoundDevices.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

bool isOutputMonitor(const QAudioDevice &device)
{
    return device.id().endsWith(".monitor");
}

QList<QAudioDevice> recordingDevices()
{
    // Both listing and opening go through here, so a monitor cannot be opened by its uid either.
    QList<QAudioDevice> devices = QMediaDevices::audioInputs();
    devices.removeIf(isOutputMonitor);
    return devices;
}

SoundInputInfo infoOf(const QAudioDevice &device)
{
    // openInput() compares ids after this same UTF-8 conversion; the two must stay alike or no
    // listed uid would be found.
    return {QString::fromUtf8(device.id()), device.description()};
}

class QtSoundDevices : public SoundDevices
{
public:
    std::unique_ptr<SoundSink> openOutput(SoundSink::Clock clock) override
    {
        return DeviceSoundSink::open(std::move(clock));
    }

    QList<SoundInputInfo> inputs() override
    {
        QList<SoundInputInfo> listed;
        for (const QAudioDevice &device : recordingDevices())
            listed.append(infoOf(device));
        return listed;
    }

    std::optional<SoundInputInfo> defaultInput() override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        // When the system's default is a monitor there is no default input; no other device is
        // chosen in its place.
        if (device.isNull() || isOutputMonitor(device))
            return std::nullopt;
        return infoOf(device);
    }

    std::unique_ptr<SoundInput> openInput(const QString &uid) override
    {
        // Looks at the devices present now, so one unplugged since it was listed gives null.
        for (const QAudioDevice &device : recordingDevices()) {
            if (QString::fromUtf8(device.id()) == uid)
                return DeviceSoundInput::open(device);
        }
        return nullptr;
    }
};

} // namespace

// C linkage and default visibility export the function under its plain name, so it can be looked
// up in the built module.
extern "C" __attribute__((visibility("default"))) SoundDevices *vistrelSoundDevices()
{
    // Made on the first call and owned here; callers must not delete it.
    static QtSoundDevices devices;
    return &devices;
}

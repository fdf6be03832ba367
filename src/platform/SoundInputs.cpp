/*
 * Lists, picks and opens sound inputs, which are known to callers by a uid string. Test sources
 * named in an environment variable come before real devices and, when present, also supply the
 * default. A prefix on the uid tells the two kinds apart, so opening needs nothing but the uid.
 */
#include "SoundInputs.h"

#include "DeviceSoundInput.h"
#include "TestSoundInput.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

const QString kTestPrefix = QStringLiteral("vistrel-test-input:");

QStringList testSources()
{
    // Sources are separated by semicolons, and empty parts are skipped, so an unset variable gives
    // no sources.
    return qEnvironmentVariable(TestSoundInput::variable).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool isOutputMonitor(const QAudioDevice &device)
{
    // A monitor source records what an output plays, so it is not offered as an input.
    return device.id().endsWith(".monitor");
}

QList<QAudioDevice> deviceInputs()
{
    QList<QAudioDevice> devices = QMediaDevices::audioInputs();
    devices.removeIf(isOutputMonitor);
    return devices;
}

SoundInputInfo infoOf(const QAudioDevice &device)
{
    return {QString::fromUtf8(device.id()), device.description()};
}

std::unique_ptr<SoundInput> openTest(const QString &uid)
{
    return TestSoundInput::open(uid.mid(kTestPrefix.size()));
}

std::unique_ptr<SoundInput> openDevice(const QAudioDevice &device)
{
    if (device.isNull())
        return nullptr;
    return DeviceSoundInput::open(device);
}

} // namespace

QList<SoundInputInfo> SoundInputs::list()
{
    QList<SoundInputInfo> inputs;
    for (const QString &source : testSources())
        inputs.append({kTestPrefix + source, TestSoundInput::nameOf(source)});
    for (const QAudioDevice &device : deviceInputs())
        inputs.append(infoOf(device));
    return inputs;
}

std::optional<SoundInputInfo> SoundInputs::defaultInput()
{
    if (const QStringList sources = testSources(); !sources.isEmpty())
        return SoundInputInfo {kTestPrefix + sources.first(), TestSoundInput::nameOf(sources.first())};
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    // The system default may itself be a monitor; then there is no default rather than a recording
    // of the output.
    if (device.isNull() || isOutputMonitor(device))
        return std::nullopt;
    return infoOf(device);
}

std::unique_ptr<SoundInput> SoundInputs::open(const QString &uid)
{
    const QList<SoundInputInfo> inputs = list();
    const bool connected
        = std::ranges::any_of(inputs, [&](const SoundInputInfo &input) { return input.uid == uid; });
    // A uid that is no longer listed falls back to the default input instead of failing.
    const std::optional<SoundInputInfo> chosen = connected ? SoundInputInfo {uid, {}} : defaultInput();
    if (!chosen)
        return nullptr;
    if (chosen->uid.startsWith(kTestPrefix))
        return openTest(chosen->uid);
    // The devices are looked up afresh, so one unplugged since the check above ends in null.
    for (const QAudioDevice &device : deviceInputs()) {
        if (QString::fromUtf8(device.id()) == chosen->uid)
            return openDevice(device);
    }
    return nullptr;
}

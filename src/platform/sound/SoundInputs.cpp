/*
 * Merges two kinds of input under one set of uids: test sources named in an environment variable
 * and the inputs of the shared sound devices. A test uid is kTestPrefix plus its source, so the
 * prefix alone tells open() which side must make the input.
 */
#include "platform/sound/SoundInputs.h"

#include "platform/sound/SoundDevices.h"
#include "platform/sound/TestSoundInput.h"

namespace {

const QString kTestPrefix = QStringLiteral("vistrel-test-input:");

QStringList testSources()
{
    return qEnvironmentVariable(TestSoundInput::variable).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QList<SoundInputInfo> deviceInputs()
{
    SoundDevices *devices = SoundDevices::shared();
    // Without a sound devices object there are simply no device inputs; test inputs still work.
    return devices ? devices->inputs() : QList<SoundInputInfo> {};
}

std::unique_ptr<SoundInput> openTest(const QString &uid)
{
    return TestSoundInput::open(uid.mid(kTestPrefix.size()));
}

} // namespace

QList<SoundInputInfo> SoundInputs::list()
{
    QList<SoundInputInfo> inputs;
    for (const QString &source : testSources())
        inputs.append({kTestPrefix + source, TestSoundInput::nameOf(source)});
    inputs.append(deviceInputs());
    return inputs;
}

std::optional<SoundInputInfo> SoundInputs::defaultInput()
{
    if (const QStringList sources = testSources(); !sources.isEmpty())
        return SoundInputInfo {kTestPrefix + sources.first(), TestSoundInput::nameOf(sources.first())};
    SoundDevices *devices = SoundDevices::shared();
    return devices ? devices->defaultInput() : std::nullopt;
}

std::unique_ptr<SoundInput> SoundInputs::open(const QString &uid)
{
    // Listing again lets a remembered uid whose input has gone fall back to the default.
    const QList<SoundInputInfo> inputs = list();
    const bool connected
        = std::ranges::any_of(inputs, [&](const SoundInputInfo &input) { return input.uid == uid; });
    // Only the uid is used from here on, so the name stays empty.
    const std::optional<SoundInputInfo> chosen = connected ? SoundInputInfo {uid, {}} : defaultInput();
    if (!chosen)
        return nullptr;
    if (chosen->uid.startsWith(kTestPrefix))
        return openTest(chosen->uid);
    // A uid without the prefix came from SoundDevices, through the list or as its default.
    return SoundDevices::shared()->openInput(chosen->uid);
}

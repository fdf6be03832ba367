/*
 * Loads the device module through SharedLibrary and calls its entry function to get the devices.
 */
#include "platform/sound/SoundDevices.h"

#include "platform/process/SharedLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QStringList>

namespace {

Q_LOGGING_CATEGORY(lcSoundDevices, "vistrel.sound")

QStringList modulePlaces()
{
    const QString installed
        = QCoreApplication::applicationDirPath() + QStringLiteral("/" VISTREL_SOUND_DEVICES_INSTALLED);
    // Order matters: the installed module is tried before the one in the build tree.
    return {QDir::cleanPath(installed), QStringLiteral(VISTREL_SOUND_DEVICES_BUILT)};
}

SoundDevices *load()
{
    const Result<void *> entry = SharedLibrary::moduleEntry(modulePlaces(), soundDevicesEntry);
    if (entry)
        return reinterpret_cast<SoundDevices *(*)()>(*entry)();
    qCWarning(lcSoundDevices, "No sound devices: %s", qPrintable(entry.error().message));
    return nullptr;
}

} // namespace

SoundDevices *SoundDevices::shared()
{
    // A failed load is kept too: null is stored, so later calls neither try again nor repeat the
    // warning.
    static SoundDevices *const devices = load();
    return devices;
}

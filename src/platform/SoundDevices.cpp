/*
 * Loads the sound device module at run time and takes the SoundDevices object from its entry
 * function. The places are tried in order, the installed one before the built one, and the first
 * that both loads and has the entry wins.
 */
#include "SoundDevices.h"

#include "SharedLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStringList>

namespace {

Q_LOGGING_CATEGORY(lcSoundDevices, "vistrel.sound")

QStringList modulePlaces()
{
    const QString installed
        = QCoreApplication::applicationDirPath() + QStringLiteral("/" VISTREL_SOUND_DEVICES_INSTALLED);
    return {QDir::cleanPath(installed), QStringLiteral(VISTREL_SOUND_DEVICES_BUILT)};
}

SoundDevices *load()
{
    QStringList reasons;
    for (const QString &place : modulePlaces()) {
        const Result<void *> module = SharedLibrary::open(QFile::encodeName(place));
        if (!module) {
            reasons.append(module.error().message);
            continue;
        }
        const Result<void *> entry = SharedLibrary::symbol(*module, soundDevicesEntry);
        if (entry)
            return reinterpret_cast<SoundDevices *(*)()>(*entry)();
        // The reasons are collected and logged only if every place fails, so a successful fallback
        // stays quiet.
        reasons.append(entry.error().message);
    }
    qCWarning(lcSoundDevices, "No sound devices: %s", qPrintable(reasons.join(QStringLiteral("; "))));
    return nullptr;
}

} // namespace

SoundDevices *SoundDevices::shared()
{
    // Loaded on the first call only; a null result is kept too, so a failed load is not tried
    // again.
    static SoundDevices *const devices = load();
    return devices;
}

#include "SoundDevices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStringList>

#include <dlfcn.h>

namespace {

Q_LOGGING_CATEGORY(lcSoundDevices, "vistrel.sound")

QStringList modulePlaces()
{
    const QString installed
        = QCoreApplication::applicationDirPath() + QStringLiteral("/" VISTREL_SOUND_DEVICES_INSTALLED);
    return {QDir::cleanPath(installed), QStringLiteral(VISTREL_SOUND_DEVICES_BUILT)};
}

QString loaderError()
{
    const char *reason = dlerror();
    return reason ? QString::fromLocal8Bit(reason) : QStringLiteral("unknown reason");
}

SoundDevices *load()
{
    QStringList reasons;
    for (const QString &place : modulePlaces()) {
        void *module = dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            reasons.append(loaderError());
            continue;
        }
        if (void *entry = dlsym(module, soundDevicesEntry))
            return reinterpret_cast<SoundDevices *(*)()>(entry)();
        reasons.append(loaderError());
    }
    qCWarning(lcSoundDevices, "No sound devices: %s", qPrintable(reasons.join(QStringLiteral("; "))));
    return nullptr;
}

} // namespace

SoundDevices *SoundDevices::shared()
{
    static SoundDevices *const devices = load();
    return devices;
}

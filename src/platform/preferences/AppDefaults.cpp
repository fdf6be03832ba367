/*
 * Maps the active profile to an INI file and hands out one shared QSettings object per store.
 * Without a profile, store() and standard() return the same object, so a value set through one is
 * read back through the other.
 */
#include "platform/preferences/AppDefaults.h"

#include "model/workspace/DevProfile.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const QString kStandardSuite = QStringLiteral("com.calderwick.Vistrel");

QSettings *openSuite(const QString &suite)
{
    return new QSettings(AppDefaults::settingsFile(suite), QSettings::IniFormat);
}

} // namespace

namespace AppDefaults {

QString suiteName()
{
    const auto &profile = DevProfile::name();
    return profile ? QStringLiteral("com.calderwick.Vistrel.profile.") + *profile : kStandardSuite;
}

QString settingsFile(const QString &suite)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("Vistrel/") + suite + QStringLiteral(".conf"));
}

QSettings &store()
{
    // Chosen at the first call and kept: a profile name that changes later does not switch the
    // store.
    static QSettings *const settings = DevProfile::name() ? openSuite(suiteName()) : &standard();
    return *settings;
}

QSettings &standard()
{
    static QSettings *const settings = openSuite(kStandardSuite);
    return *settings;
}

} // namespace AppDefaults

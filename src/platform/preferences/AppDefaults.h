#pragma once

// The editor's own preferences store. With a profile it is a settings file of its own,
// "com.calderwick.Vistrel.profile.<name>.conf"; without one it is the standard store,
// "com.calderwick.Vistrel.conf", both in the Vistrel folder of $XDG_CONFIG_HOME. The recent
// workspaces and the AI settings always use the standard store, whatever the profile.
//
// Each store is opened once, on first use, and lives for the process. QSettings is reentrant but
// not thread-safe: these shared objects are for the main thread; a worker opens its own QSettings
// on the same file (settingsFile()) and sees the same values.

#include <QSettings>
#include <QString>

namespace AppDefaults {

// "com.calderwick.Vistrel.profile." followed by the profile name, or the standard suite's name.
QString suiteName();
// The file behind a suite name.
QString settingsFile(const QString &suite);

QSettings &store();
QSettings &standard();

} // namespace AppDefaults

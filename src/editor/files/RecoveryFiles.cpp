/*
 * Builds the recovery folder's path and creates nothing on disk; a profile named "a" gets the
 * subfolder "profile.a" of the plain folder.
 */
#include "editor/files/RecoveryFiles.h"

#include <QDir>
#include <QStandardPaths>

namespace RecoveryFiles {

QString folder(const std::optional<QString> &profile)
{
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString plain = data.filePath(QStringLiteral("Vistrel/Recovery"));
    return profile ? QDir(plain).filePath(QStringLiteral("profile.") + *profile) : plain;
}

} // namespace RecoveryFiles

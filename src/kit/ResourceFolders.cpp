/*
 * Lists the places to look for bundled files, in order of preference, without checking that they
 * exist.
 */
#include "ResourceFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace kit {

QStringList resourceFolders()
{
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vistrel");
    // cleanPath folds the ".." as text: /opt/bin leads to /opt/share/vistrel.
    return {QDir::cleanPath(installed), QStringLiteral(VISTREL_SOURCE_RESOURCES)};
}

} // namespace kit

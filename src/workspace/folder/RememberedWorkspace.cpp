/*
 * Keeps one folder path in the preferences, reading from two keys but writing to one.
 */
#include "workspace/folder/RememberedWorkspace.h"

#include "model/workspace/CanonicalPath.h"
#include "platform/preferences/AppDefaults.h"

namespace {

const QString kPath = QStringLiteral("workspace.path");
const QString kLegacyPath = QStringLiteral("library.path");

} // namespace

namespace Workspace {

std::optional<QUrl> url()
{
    const QSettings &defaults = AppDefaults::store();
    for (const QString &key : {kPath, kLegacyPath}) {
        // An empty value counts as absent, so an empty new key still lets the old one answer.
        const QString path = defaults.value(key).toString();
        if (!path.isEmpty())
            return QUrl::fromLocalFile(path);
    }
    return std::nullopt;
}

void setUrl(const std::optional<QUrl> &folder)
{
    QSettings &defaults = AppDefaults::store();
    if (folder)
        defaults.setValue(kPath, localPath(*folder));
    else
        defaults.remove(kPath);
    // Without this, forgetting the folder would let url() find the old key's path again.
    defaults.remove(kLegacyPath);
}

} // namespace Workspace

// Tessaline as an installed application: its desktop entry, icon, tool and the opening of a
// library in it.
#include "model/workspace/CanonicalPath.h"
#include "platform/desktop/DesktopEntry.h"
#include "workspace/WorkspaceLog.h"
#include "workspace/media/LibraryLink.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace LibraryLink {

const RGBAColor &tint()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const RGBAColor color {0.16, 0.47, 0.96, 1};
    return color;
}

std::optional<QUrl> appURL()
{
    if (const std::optional<DesktopEntry> entry = DesktopEntry::find(desktopEntryID))
        return QUrl::fromLocalFile(entry->path);
    return std::nullopt;
}

std::optional<QString> icon()
{
    const std::optional<DesktopEntry> entry = DesktopEntry::find(desktopEntryID);
    // An entry with an empty icon gives none, so callers need no test for an empty name.
    if (!entry || entry->icon.isEmpty())
        return std::nullopt;
    return entry->icon;
}

std::optional<QString> tool()
{
    // The desktop entry is required too: an executable of that name found without the application
    // is not reported.
    if (!DesktopEntry::find(desktopEntryID))
        return std::nullopt;
    const QString path = QStandardPaths::findExecutable(toolName);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// Without the application this opens the download page and `library` goes unused. A failed launch
// is only logged, so the caller is told of neither outcome.
void open(const QUrl &library)
{
    const std::optional<DesktopEntry> entry = DesktopEntry::find(desktopEntryID);
    if (!entry) {
        QDesktopServices::openUrl(downloadPage);
        return;
    }
    if (!entry->launch({localPath(library)}))
        qCWarning(lcWorkspace, "Tessaline did not start from %s", qUtf8Printable(entry->path));
}

} // namespace LibraryLink

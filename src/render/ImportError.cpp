#include "ImportError.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The file's name with its extension; a folder given with a trailing slash, or the root, still
// names itself.
QString shownName(const QUrl &url)
{
    if (const QString name = url.fileName(); !name.isEmpty())
        return name;
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString last = QFileInfo(path).fileName();
    return last.isEmpty() ? path : last;
}

} // namespace

QString ImportError::errorDescription() const
{
    const QString name = shownName(url);
    switch (kind) {
    case Case::unsupported:
        return name + QStringLiteral(" is not a supported video, image, or audio file.");
    case Case::noTracks:
        return name + QStringLiteral(" has no playable tracks.");
    case Case::renderFailed:
        return QStringLiteral("Could not prepare ") + name + QStringLiteral(".")
            + (reason.isEmpty() ? QString() : u' ' + reason);
    case Case::notAFile:
        return QStringLiteral("Could not read ") + name + QStringLiteral(": it is not a file.");
    }
    return {};
}

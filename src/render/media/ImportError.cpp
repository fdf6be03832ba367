/*
 * Builds the sentences shown for a refused import, all of which take the file's name from
 * shownName.
 */
#include "render/media/ImportError.h"

#include <QDir>
#include <QFileInfo>

// A folder given with a trailing slash, or the root, still names itself.
QString ImportError::shownName(const QUrl &url)
{
    if (const QString name = url.fileName(); !name.isEmpty())
        return name;
    // A trailing slash leaves the URL's file name empty. Cleaning turns "/media/clips/" into
    // "/media/clips", which gives "clips"; the root has no last component, so its path is shown
    // instead.
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString last = QFileInfo(path).fileName();
    return last.isEmpty() ? path : last;
}

QString ImportError::refusedHeading(const QUrl &url)
{
    return QStringLiteral("Could not import ") + shownName(url);
}

QString ImportError::errorDescription() const
{
    const QString name = shownName(url);
    switch (kind) {
    case Case::unsupported:
        return name + QStringLiteral(" is not a supported video, image, or audio file.");
    case Case::noTracks:
        return name + QStringLiteral(" has no playable tracks.");
    case Case::renderFailed:
        // The one case that adds `reason`; the others ignore it.
        return QStringLiteral("Could not prepare ") + name + QStringLiteral(".")
            + (reason.isEmpty() ? QString() : u' ' + reason);
    case Case::notAFile:
        return QStringLiteral("Could not read ") + name + QStringLiteral(": it is not a file.");
    }
    return {};
}

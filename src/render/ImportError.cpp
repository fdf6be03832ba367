#include "ImportError.h"

QString ImportError::errorDescription() const
{
    const QString name = url.fileName();
    switch (kind) {
    case Case::unsupported:
        return name + QStringLiteral(" is not a supported video, image, or audio file.");
    case Case::noTracks:
        return name + QStringLiteral(" has no playable tracks.");
    case Case::renderFailed:
        return QStringLiteral("Could not prepare ") + name + QStringLiteral(".");
    case Case::notAFile:
        return QStringLiteral("Could not read ") + name + QStringLiteral(": it is not a file.");
    }
    return {};
}

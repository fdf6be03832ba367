#pragma once

#include "model/Result.h"

#include <QString>
#include <QUrl>

// Why the media importer refused a file. Each case carries the file; the description is the
// sentence the user sees and names the file with its extension.
struct ImportError
{
    enum class Case {
        unsupported, // neither video, image nor audio by its type
        noTracks, // opened, but holds no video and no sound track
        renderFailed, // the photo's still movie could not be made or has no video track
        notAFile, // a pipe or device named like media
    };

    Case kind = Case::unsupported;
    QUrl url;
    // A sentence after the description saying why, when it is known; empty otherwise.
    QString reason {};

    QString errorDescription() const;
    Error error() const { return Error {errorDescription()}; }

    // The file's name as the sentences show it, with its extension.
    static QString shownName(const QUrl &url);
    // The heading of the window's alert when the file is refused, whatever the reason: it names
    // the file, since the reason may come from elsewhere (the system, the media library, a rule).
    static QString refusedHeading(const QUrl &url);

    bool operator==(const ImportError &) const = default;
};

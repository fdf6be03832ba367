#pragma once

// One project of a workspace as the project lists show it: its folder under projects/, when its
// project.json last changed, how long and how big it is, and its badges. A plain value made by
// Workspace::entries() from what is on disk at the time of the listing; it is not kept up to date.

#include <QDateTime>
#include <QUrl>

#include <optional>

namespace Workspace {

struct Entry
{
    // projects/<Name>/; its last path component is the project's name, and lists tell entries
    // apart by its path.
    QUrl folder;
    // The modification time of project.json; distantPast() when it cannot be read.
    QDateTime modified;
    // The longer of the project's video and audio lengths in seconds; 0 when the file does not
    // decode as a project.
    double duration = 0;
    // The bytes of the regular files in the folder.
    qint64 size = 0;
    // A clip that plays a media file; a subtitles track; a visible item in exports/.
    bool hasMedia = false;
    bool hasSubtitles = false;
    bool hasExport = false;

    bool operator==(const Entry &) const = default;

    // thumbnail.png in the folder when that file exists now.
    std::optional<QUrl> thumbnail() const;
};

// The date of a file whose date is unknown: before every real date, so such entries list last.
QDateTime distantPast();

} // namespace Workspace

/*
 * Reads folders through POSIX descriptors, once for the names in a single folder and once for the
 * bytes of a whole tree. Both entry points open the top folder by its path and follow a link
 * there. The recursion opens each child relative to its parent's descriptor and refuses links, so
 * a link cannot lead the walk out of the tree or round in a loop.
 */
#include "workspace/folder/FolderListing.h"
#include "workspace/projects/ProjectEntries.h"

#include "model/workspace/CanonicalPath.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace {

struct CloseFolder
{
    void operator()(DIR *folder) const { ::closedir(folder); }
};
using Folder = std::unique_ptr<DIR, CloseFolder>;

bool hidden(const char *name)
{
    return name[0] == '.';
}

// Opens the folder `name` inside `parent` (a descriptor, or AT_FDCWD for a path); with `noLinks`
// a symbolic link there is not followed.
Folder openFolder(int parent, const char *name, bool noLinks)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (noLinks ? O_NOFOLLOW : 0));
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor and closedir() closes both; only when fdopendir()
    // fails must it be closed by hand.
    Folder folder(::fdopendir(fd));
    if (!folder)
        ::close(fd);
    return folder;
}

// Adds up regular files at every depth: files of 100 and 50 bytes beside a child folder holding 30
// give 180. Entries that cannot be examined or opened add nothing.
qint64 sizeBelow(DIR *folder)
{
    qint64 total = 0;
    while (const dirent *entry = ::readdir(folder)) {
        if (hidden(entry->d_name) || entry->d_type == DT_LNK)
            continue;
        struct stat status {};
        const bool listedAsFolder = entry->d_type == DT_DIR;
        // Some file systems report no type in d_type, so whatever is not listed as a folder is
        // asked for its status, which a regular file needs anyway for its size.
        if (!listedAsFolder && ::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (listedAsFolder || S_ISDIR(status.st_mode)) {
            if (Folder child = openFolder(::dirfd(folder), entry->d_name, true))
                total += sizeBelow(child.get());
        } else if (S_ISREG(status.st_mode)) {
            total += status.st_size;
        }
    }
    return total;
}

} // namespace

namespace Workspace {

std::optional<QStringList> visibleNames(const QString &path)
{
    const Folder folder = openFolder(AT_FDCWD, QFile::encodeName(path).constData(), false);
    if (!folder)
        return std::nullopt;
    QStringList names;
    while (const dirent *entry = ::readdir(folder.get())) {
        if (!hidden(entry->d_name))
            names.append(QFile::decodeName(entry->d_name));
    }
    return names;
}

qint64 folderSize(const QUrl &url)
{
    const Folder folder = openFolder(AT_FDCWD, QFile::encodeName(localPath(url)).constData(), false);
    return folder ? sizeBelow(folder.get()) : 0;
}

} // namespace Workspace

/*
 * Builds the copy in a uniquely named sibling of the destination, then renames it into place,
 * which stays inside one parent folder. copyTree walks a folder and copyItem handles one entry,
 * calling copyTree again for a subfolder. The first failure ends the walk and travels back up as a
 * Result to copy, which removes the partly built tree.
 */
#include "platform/files/FolderCopy.h"

#include "model/Try.h"
#include "platform/files/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path native(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString qtPath(const fs::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

Error failure(const QString &item, const std::error_code &code)
{
    return Error {
        QStringLiteral("Could not copy %1: %2.").arg(item, QString::fromLocal8Bit(code.message().c_str()))};
}

Result<void> copyTree(const fs::path &from, const fs::path &to, const QStringList &leftOut);

Result<void> copyItem(const fs::directory_entry &item, const fs::path &to)
{
    std::error_code code;
    // Looks at the entry itself. Following links here would copy what they point to, and a link to
    // a parent folder would recurse without end.
    const fs::file_status status = item.symlink_status(code);
    const fs::path target = to / item.path().filename();
    if (code)
        return failure(qtPath(item.path()), code);
    if (fs::is_directory(status)) {
        fs::create_directory(target, code);
        // The owner's bits are added so that items can be created inside: a source folder of mode
        // 0555 becomes 0755.
        if (!code)
            fs::permissions(target, status.permissions() | fs::perms::owner_all, code);
        // The empty list keeps the left-out names to the top level, so a nested item of the same
        // name is copied.
        return code ? failure(qtPath(item.path()), code) : copyTree(item.path(), target, {});
    }
    if (fs::is_symlink(status)) {
        fs::copy_symlink(item.path(), target, code);
        return code ? failure(qtPath(item.path()), code) : Result<void>();
    }
    if (!fs::is_regular_file(status))
        return {};
    TRY_LET(FileCopy::PendingCopy pending, FileCopy::PendingCopy::make(qtPath(item.path()), qtPath(to)));
    TRY_LET(const bool placed, pending.place(qtPath(target)));
    // A false result without an error means the target name was taken, which is reported as a
    // failure of the whole copy.
    return placed ? Result<void>() : failure(qtPath(target), std::make_error_code(std::errc::file_exists));
}

Result<void> copyTree(const fs::path &from, const fs::path &to, const QStringList &leftOut)
{
    std::error_code code;
    // Advanced with an error code: the iterator's own increment throws on a failed read.
    for (fs::directory_iterator item(from, code); !code && item != fs::directory_iterator();
         item.increment(code)) {
        if (leftOut.contains(qtPath(item->path().filename())))
            continue;
        if (Result<void> copied = copyItem(*item, to); !copied)
            return copied;
    }
    // A failed open or advance ends the loop just as the last entry does; only the code tells them
    // apart.
    return code ? failure(qtPath(from), code) : Result<void>();
}

// Gives the finished tree its name unless something has it.
Result<void> place(const fs::path &built, const QString &destination)
{
    const QByteArray to = QFile::encodeName(destination);
    int placed = ::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    // Saved at once, since later calls may overwrite errno.
    int error = errno;
    // File systems without a no-replace rename: a plain one still refuses a folder holding anything.
    if (placed != 0 && (error == EINVAL || error == ENOSYS)) {
        // Set beforehand: if the destination exists, the plain rename is skipped and this is the
        // reason reported.
        error = EEXIST;
        if (!QFileInfo::exists(destination)) {
            placed = std::rename(built.c_str(), to.constData());
            error = errno;
        }
    }
    return placed == 0 ? Result<void>()
                       : failure(destination, std::error_code(error, std::generic_category()));
}

} // namespace

namespace FolderCopy {

Result<void> copy(const QString &source, const QString &destination, const QStringList &leftOut)
{
    std::error_code code;
    const fs::file_status status = fs::status(native(source), code);
    if (code || !fs::is_directory(status))
        return failure(source, code ? code : std::make_error_code(std::errc::not_a_directory));
    // mkdtemp writes the chosen letters over the six X in this buffer, so afterwards it holds the
    // real path.
    QByteArray name
        = QFile::encodeName(QDir(QFileInfo(destination).path()).filePath(QStringLiteral(".copying-XXXXXX")));
    if (!::mkdtemp(name.data()))
        return failure(destination, std::error_code(errno, std::generic_category()));
    const fs::path built(name.toStdString());
    Result<void> copied = copyTree(native(source), built, leftOut);
    if (copied) {
        // mkdtemp makes its folder with mode 0700, so the source's own bits are applied once the
        // tree is filled.
        fs::permissions(built, status.permissions() | fs::perms::owner_all, code);
        copied = place(built, destination);
    }
    if (!copied)
        fs::remove_all(built, code);
    return copied;
}

} // namespace FolderCopy

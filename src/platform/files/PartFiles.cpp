#include "platform/files/PartFiles.h"

#include <QFile>
#include <QRegularExpression>

#include <chrono>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::chrono::seconds kLeftoverAge {60};

bool isPartName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.vistrel-[A-Za-z0-9]{6}\\.part$"));
    return pattern.match(name).hasMatch();
}

// Removes the part when it is a regular file of this user, old enough and unlocked; the lock is
// held through the unlink so no writer can take the part meanwhile.
void removeIfLeftover(const QString &path, const QDateTime &now)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::getuid()
        && opened.st_mtim.tv_sec + kLeftoverAge.count() < now.toSecsSinceEpoch()
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(name.constData(), &named) == 0
        && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
        ::unlink(name.constData());
    ::close(fd);
}

} // namespace

namespace PartFiles {

QString partTemplate(const QFileInfo &destination)
{
    return destination.absoluteDir().filePath(
        QStringLiteral(".%1.vistrel-XXXXXX.part").arg(destination.fileName()));
}

void hold(const QFile &part)
{
    ::flock(part.handle(), LOCK_EX | LOCK_NB);
}

void removeLeftovers(const QDir &folder, const QDateTime &now)
{
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names)
        if (isPartName(name))
            removeIfLeftover(folder.filePath(name), now);
}

} // namespace PartFiles

/*
 * Mounts a tmpfs over a folder for the object's lifetime and makes writes there fail on demand,
 * through a read-only remount or by using up the space. The reason for a failed mount stays in
 * m_refusal, and its being empty is also what tells the destructor there is something to unmount.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(QString folder)
    : m_folder(std::move(folder))
{
    if (::geteuid() != 0) {
        m_refusal = QStringLiteral("mounting a small disk needs the superuser");
        return;
    }
    QDir().mkpath(m_folder);
    if (::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, "size=256k") != 0)
        m_refusal = QStringLiteral("mounting a small disk was refused: ")
            + QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH takes the mount away even while a file on it is still open, where a plain unmount
    // would fail with EBUSY.
    if (m_refusal.isEmpty())
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void SmallDisk::makeReadOnly()
{
    ASSERT_EQ(
        ::mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
        0)
        << std::strerror(errno);
}

void SmallDisk::fill()
{
    const QByteArray filler = QFile::encodeName(QDir(m_folder).filePath(QStringLiteral("filler")));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const QByteArray chunk(4096, 'x');
    while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0) { }
    // Read before close(), which may overwrite errno.
    const int full = errno;
    ::close(fd);
    EXPECT_EQ(full, ENOSPC) << std::strerror(full);
}

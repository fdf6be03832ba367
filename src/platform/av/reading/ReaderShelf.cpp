/*
 * Keeps idle readers in a vector, oldest first, and matches them by key and then by file stamp.
 * put() appends at the back and pushes out from the front, while take() searches from the back and
 * removes what it finds, so a reader has one owner at a time. The lock covers the vector alone.
 */
#include "platform/av/reading/ReaderShelf.h"

#include <QFile>

#include <sys/stat.h>

namespace av {

std::optional<FileStamp> FileStamp::of(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // Nanoseconds are included so that two writes within one second can still differ.
    return FileStamp {status.st_dev, status.st_ino, status.st_size,
                      qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

ReaderShelf::ReaderShelf(int capacity)
    : m_capacity(capacity)
{
}

std::optional<ReaderShelf::Shelved> ReaderShelf::take(const Key &key)
{
    std::optional<Shelved> taken;
    {
        const std::lock_guard hold(m_lock);
        for (auto it = m_readers.rbegin(); it != m_readers.rend(); ++it) {
            if (it->key == key) {
                taken = std::move(*it);
                // base() of a reverse iterator points one past its element, so the iterator is
                // stepped once to erase the element itself.
                m_readers.erase(std::next(it).base());
                break;
            }
        }
    }
    if (!taken)
        return std::nullopt;
    // A stale reader closes outside the lock: closing joins its decoder's threads.
    const std::optional<FileStamp> now = FileStamp::of(key.path);
    if (!now || taken->stamp != *now)
        return std::nullopt;
    return taken;
}

void ReaderShelf::put(Shelved reader)
{
    // Declared before the lock, so the readers put out close after it is released.
    std::vector<Shelved> closing;
    const std::lock_guard hold(m_lock);
    m_readers.push_back(std::move(reader));
    while (int(m_readers.size()) > m_capacity) {
        closing.push_back(std::move(m_readers.front()));
        m_readers.erase(m_readers.begin());
    }
}

} // namespace av

/*
 * Folder and file events both restart one single-shot timer, and the owner's callback runs when it
 * expires. create hands out a watcher only once the folder itself is watched. A folder event also
 * rebuilds the file watches, while a file event leaves them alone.
 */
#include "platform/files/FolderWatcher.h"

#include <QDir>
#include <QFileInfo>

std::unique_ptr<FolderWatcher> FolderWatcher::create(const QString &folder, const QStringList &files,
                                                     std::function<void()> onChange)
{
    std::unique_ptr<FolderWatcher> watcher(new FolderWatcher(folder, files, std::move(onChange)));
    // Without the system's own engine (its instances used up) Qt would poll every path instead;
    // that engine, when present, is the watcher's one child.
    if (watcher->m_watcher.children().isEmpty() || !QFileInfo(folder).isDir()
        || !watcher->m_watcher.addPath(folder))
        return nullptr;
    watcher->watchFiles();
    return watcher;
}

FolderWatcher::FolderWatcher(QString folder, QStringList files, std::function<void()> onChange)
    : m_folder(std::move(folder))
    , m_files(std::move(files))
    , m_onChange(std::move(onChange))
{
    m_pending.setSingleShot(true);
    m_pending.setInterval(debounce);
    QObject::connect(&m_pending, &QTimer::timeout, &m_pending, [this] { m_onChange(); });
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_pending, [this] {
        watchFiles();
        // Starting a running timer begins its interval again: events at 0, 150 and 300 ms give one
        // call at 500 ms.
        m_pending.start();
    });
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_pending, [this] { m_pending.start(); });
}

void FolderWatcher::watchFiles()
{
    const QStringList watched = m_watcher.files();
    // Dropped even for names still present: an atomic replacement puts a new inode under the name,
    // which the old watch does not follow.
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    const QDir folder(m_folder);
    QStringList existing;
    for (const QString &name : m_files) {
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path))
            existing.append(path);
    }
    if (!existing.isEmpty())
        m_watcher.addPaths(existing);
}

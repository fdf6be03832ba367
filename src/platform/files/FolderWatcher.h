#pragma once

// Tells its owner that something outside changed a folder or one of a few named files in it. It
// says only that a change happened; the owner reads back what it cares about and recognises its
// own writes itself.
//
// Invariants
// - The folder is watched from creation to destruction; a folder that cannot be watched (missing,
//   not readable, or the system's watch limit reached) makes creation fail. Nothing ever polls:
//   when the system cannot give a watch, there is no watcher.
// - Every event on the folder (an entry added, removed or renamed, which is how a file created
//   later or replaced by an atomic write shows itself) watches again whatever files now carry the
//   named names; a named file that does not exist is not watched until such an event finds it.
// - A burst of events, however many, gives one call: `debounce` after the last event of the burst.
//
// Threads: main thread. The system's events arrive on the main loop and the call is made there.
//
// Ending: destroying the watcher ends everything, a call still waiting on its debounce included.

#include <QFileSystemWatcher>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class FolderWatcher
{
public:
    static constexpr std::chrono::milliseconds debounce {200};

    // Watches `folder` and the files named `files` inside it, calling `onChange` after changes;
    // none when the folder cannot be watched.
    static std::unique_ptr<FolderWatcher> create(const QString &folder, const QStringList &files,
                                                 std::function<void()> onChange);
    FolderWatcher(const FolderWatcher &) = delete;
    FolderWatcher &operator=(const FolderWatcher &) = delete;

    const QString &folder() const { return m_folder; }
    const QStringList &files() const { return m_files; }

private:
    FolderWatcher(QString folder, QStringList files, std::function<void()> onChange);

    // Replaces the watches of the named files with watches of those that exist now.
    void watchFiles();

    const QString m_folder;
    const QStringList m_files;
    const std::function<void()> m_onChange;
    QTimer m_pending;
    // Declared last, so that it goes first: no event arrives while the rest is torn down.
    QFileSystemWatcher m_watcher;
};

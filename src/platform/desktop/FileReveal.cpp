/*
 * Tries the session bus first and falls back to xdg-open at two points: at once when the bus is
 * not connected, or later, from the watcher, when the call ends in an error.
 */
#include "platform/desktop/FileReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

void openFolder(const QString &path)
{
    // The parent is cut from the path text, so "/a/b.mov" opens "/a".
    QProcess::startDetached(QStringLiteral("xdg-open"), {QFileInfo(path).path()});
}

} // namespace

namespace FileReveal {

void reveal(const QString &path)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList {QUrl::fromLocalFile(path).toString()} << QString();
    // No file manager on the bus answers with an error; the folder opens then.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, path] {
        if (watcher->isError())
            openFolder(path);
        // The watcher has no parent, and it is still emitting here, so it is deleted later from
        // the event loop.
        watcher->deleteLater();
    });
}

} // namespace FileReveal

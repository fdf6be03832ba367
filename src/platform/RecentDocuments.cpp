/*
 * Stores the list as local path strings under one preferences key and reads it again on each call,
 * so no copy kept here can go stale.
 */
#include "RecentDocuments.h"

#include "AppDefaults.h"

#include <QStringList>

namespace {

const QString kKey = QStringLiteral("recentDocuments");

} // namespace

namespace RecentDocuments {

QList<QUrl> urls()
{
    QList<QUrl> documents;
    for (const QString &path : AppDefaults::standard().value(kKey).toStringList())
        documents.append(QUrl::fromLocalFile(path));
    return documents;
}

void note(const QUrl &url)
{
    const QString path = url.toLocalFile();
    QStringList paths = AppDefaults::standard().value(kKey).toStringList();
    paths.removeAll(path);
    paths.prepend(path);
    // With ten entries stored, a new path makes eleven, and the cut at `capacity` drops the last.
    AppDefaults::standard().setValue(kKey, paths.mid(0, capacity));
}

void clear()
{
    AppDefaults::standard().remove(kKey);
}

} // namespace RecentDocuments

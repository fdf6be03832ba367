/*
 * Keeps a list of local paths under one key of the standard store and holds no copy between calls:
 * each function goes to the store again.
 */
#include "platform/preferences/RecentDocuments.h"

#include "platform/preferences/AppDefaults.h"

#include <QDir>
#include <QFileInfo>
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
    // Cut after the prepend, so the newest entry survives a full list: with ten others stored, the
    // last one falls off.
    AppDefaults::standard().setValue(kKey, paths.mid(0, capacity));
}

void clear()
{
    AppDefaults::standard().remove(kKey);
}

void follow(const QUrl &from, const std::optional<QUrl> &to)
{
    const QString old = QDir::cleanPath(from.toLocalFile());
    QStringList paths;
    for (const QString &path : AppDefaults::standard().value(kKey).toStringList()) {
        // With `from` /a/b and `to` /x, the entry /a/b/c becomes /x plus the tail /c; an entry
        // equal to `from` has an empty tail and becomes /x itself.
        const QString clean = QDir::cleanPath(path);
        // The added slash keeps siblings apart: /a/bc does not count as inside /a/b.
        const bool inside = clean.startsWith(old + QLatin1Char('/'));
        if (clean != old && !inside)
            paths.append(path);
        else if (to)
            paths.append(QDir::cleanPath(to->toLocalFile()) + clean.mid(old.size()));
    }
    // A moved entry may land on a path already listed; the first, newer one stays.
    paths.removeDuplicates();
    AppDefaults::standard().setValue(kKey, paths);
}

void forgetMissing()
{
    QStringList paths = AppDefaults::standard().value(kKey).toStringList();
    if (paths.removeIf([](const QString &path) { return !QFileInfo::exists(path); }) > 0)
        AppDefaults::standard().setValue(kKey, paths);
}

} // namespace RecentDocuments

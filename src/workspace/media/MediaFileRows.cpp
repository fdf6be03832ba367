/*
 * Builds the list of a project's media files and the texts shown for it. The shorter form of rows
 * counts the uses itself and hands over to the longer one, which marks each asset as copied in or
 * not, attaches its count and sorts the result. The label functions then work from finished rows
 * and change nothing.
 */
#include "workspace/media/MediaFileRows.h"

#include "model/json/IDKey.h"
#include "model/text/TimeFormat.h"
#include "model/workspace/CanonicalPath.h"
#include "workspace/folder/ShownPaths.h"
#include "workspace/media/AssetUses.h"
#include "workspace/media/MediaInPlace.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace {

// Sorting by keys made once keeps a list of thousands within a frame. The names are folded before
// their keys are made: in the C locale a collator's keys are the bare characters, whatever its case
// sensitivity, and "Tram" would come before "alfama".
void sortByName(QList<MediaFileRow> &rows)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const MediaFileRow &row : rows)
        keys.append(collator.sortKey(row.asset.displayName.toCaseFolded()));
    // Indexes are sorted instead of rows, so keys[i] keeps belonging to rows[i] throughout. For
    // the names "b", "a", "c" the order becomes 1, 0, 2, and the rows are then taken out in that
    // order.
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    QList<MediaFileRow> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in the order, so no row is moved from twice.
    for (const qsizetype index : order)
        sorted.append(std::move(rows[index]));
    rows = std::move(sorted);
}

} // namespace

namespace MediaFiles {

QList<MediaFileRow> rows(const Project &project, const std::optional<QUrl> &projectFolder)
{
    return rows(project, projectFolder, AssetUses().count(project));
}

QList<MediaFileRow> rows(const Project &project, const std::optional<QUrl> &projectFolder,
                         const IDHash<int> &counts)
{
    // An empty prefix stands for a project without a folder. It must be tested below, because
    // every path starts with the empty string and all files would count as copied in.
    const QString inside = projectFolder ? Workspace::folderPrefix(*projectFolder) : QString();
    QList<MediaFileRow> rows;
    rows.reserve(project.assets.size());
    for (const MediaAsset &asset : project.assets) {
        const bool copiedIn = !inside.isEmpty() && canonicalPath(asset.url).startsWith(inside);
        // An asset without an entry in the counts is still listed, with 0 uses.
        rows.append({asset, copiedIn, counts.value(asset.id)});
    }
    sortByName(rows);
    return rows;
}

int copiedCount(const QList<MediaFileRow> &rows)
{
    return int(std::count_if(rows.begin(), rows.end(), [](const MediaFileRow &row) { return row.copiedIn; }));
}

QString summary(const QList<MediaFileRow> &rows)
{
    const qsizetype files = rows.size();
    return QStringLiteral("%1 file%2, %3 copied into the video")
        .arg(files)
        .arg(files == 1 ? QString() : QStringLiteral("s"))
        .arg(copiedCount(rows));
}

QString placeText(const MediaFileRow &row)
{
    if (row.copiedIn)
        return QStringLiteral("Copied into this video");
    // Reached for files outside the project folder, and for every file when the rows were made
    // without a project folder, since copiedIn is then false throughout.
    return Workspace::shownPath(QFileInfo(localPath(row.asset.url)).path());
}

QString factsText(const MediaFileRow &row)
{
    return QStringLiteral("%1 · %2 use%3")
        .arg(TimeFormat::timecode(row.asset.duration))
        .arg(row.uses)
        .arg(row.uses == 1 ? QString() : QStringLiteral("s"));
}

QString nameOnDisk(const MediaAsset &asset)
{
    return QFileInfo(localPath(asset.url)).fileName();
}

QString kindSymbol(MediaKind kind)
{
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when a kind is added; without a case of its own, that kind would show as "film".
    switch (kind) {
    case MediaKind::image:
        return QStringLiteral("photo");
    case MediaKind::audio:
        return QStringLiteral("waveform");
    case MediaKind::video:
        break;
    }
    return QStringLiteral("film");
}

} // namespace MediaFiles

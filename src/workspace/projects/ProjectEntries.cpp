/*
 * Lists a workspace's projects by walking projects/ and building one entry for each folder with a
 * project.json. File facts come from a stat, while length and badges come from a summary source,
 * so the same walk serves full listings and ones that decode nothing. uniqueName uses the second
 * kind. Nothing is cached here: a caller that wants to avoid repeated decoding supplies a source
 * keyed on the stamp.
 */
#include "workspace/projects/ProjectEntries.h"

#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/files/RegularFile.h"
#include "workspace/folder/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace {

const QString kDocumentName = QStringLiteral("project.json");

QDateTime modificationTime(const struct stat &status)
{
    // Whole milliseconds only: 5 s and 250,999,999 ns become 5000 + 250 = 5250.
    return QDateTime::fromMSecsSinceEpoch(
        qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000, Qt::UTC);
}

bool playsMedia(const Project &project)
{
    return std::any_of(project.tracks.cbegin(), project.tracks.cend(), [](const Track &track) {
        // Placeholders and text clips do not count, so a project of titles and unfilled slots has
        // no media badge.
        return std::any_of(track.clips.cbegin(), track.clips.cend(),
                           [](const Clip &clip) { return !clip.placeholderName && !clip.text; });
    });
}

Workspace::DocumentStamp stampFrom(const struct stat &status)
{
    // Keeps the nanoseconds that the listed date drops, so two writes within one millisecond can
    // still give different stamps.
    return {qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            quint64(status.st_dev), quint64(status.st_ino)};
}

bool hasVisibleItem(const QString &folder)
{
    const std::optional<QStringList> names = Workspace::visibleNames(folder);
    // An exports folder that cannot be listed counts the same as an empty one.
    return names && !names->isEmpty();
}

// The entry of one folder under projects/, or none when it holds no project.json.
std::optional<Workspace::Entry> entry(const QString &folder, const Workspace::SummarySource &summaries)
{
    const QDir dir(folder);
    const QString document = dir.filePath(kDocumentName);
    struct stat status {};
    // This one stat supplies both the date and the stamp, so the two describe the same version of
    // the file.
    if (::stat(QFile::encodeName(document).constData(), &status) != 0)
        return std::nullopt;
    Workspace::Entry made;
    made.folder = QUrl::fromLocalFile(folder);
    made.modified = modificationTime(status);
    // A source that answers none leaves these three fields at the entry's defaults; size, date and
    // export badge are still filled in.
    if (const std::optional<Workspace::Summary> summary = summaries(document, stampFrom(status))) {
        made.duration = summary->duration;
        made.hasMedia = summary->hasMedia;
        made.hasSubtitles = summary->hasSubtitles;
    }
    made.size = Workspace::folderSize(made.folder);
    made.hasExport = hasVisibleItem(dir.filePath(QStringLiteral("exports")));
    return made;
}

} // namespace

namespace Workspace {

Summary summaryOf(const Project &project)
{
    // With 12 s of video and 15 s of audio the length is 15 s.
    return {std::max(project.videoDuration(), project.audioDuration()), playsMedia(project),
            !project.subtitleTracks().isEmpty()};
}

Summary readSummary(const QString &path)
{
    const std::optional<QByteArray> bytes = RegularFile::read(path, ProjectDocument::maxBytes);
    if (!bytes)
        return {};
    const Result<ProjectDocument> document = ProjectDocument::read(*bytes);
    return document ? summaryOf(document->project) : Summary {};
}

std::optional<DocumentStamp> stampOf(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return stampFrom(status);
}

std::optional<Summary> noSummary(const QString &, const DocumentStamp &)
{
    return std::nullopt;
}

QList<Entry> entries(const QUrl &workspace)
{
    // The stamp is ignored and each call decodes every document again.
    return entries(workspace, [](const QString &document, const DocumentStamp &) {
        return std::optional<Summary>(readSummary(document));
    });
}

QList<Entry> entries(const QUrl &workspace, const SummarySource &summaries)
{
    const QDir projects(QDir(localPath(workspace)).filePath(QStringLiteral("projects")));
    QList<Entry> listed;
    for (const QString &name : visibleNames(projects.path()).value_or(QStringList())) {
        if (std::optional<Entry> found = entry(projects.filePath(name), summaries))
            listed.append(std::move(*found));
    }
    // Dates are compared in milliseconds, so projects saved within the same one count as equal and
    // keep their listing order.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Entry &a, const Entry &b) { return a.modified > b.modified; });
    return listed;
}

QString uniqueName(const QString &name, const QUrl &workspace)
{
    QSet<QString> taken;
    // Names alone are needed, so no document is decoded, though each folder's size is still
    // walked.
    for (const Entry &listed : entries(workspace, &noSummary))
        taken.insert(QFileInfo(localPath(listed.folder)).fileName().toLower());
    QString candidate = name;
    // Both sides are in lower case. With "trip" and "trip 2" taken, "Trip" tries "Trip 2" and
    // settles on "Trip 3", keeping the case it was given.
    for (int number = 2; taken.contains(candidate.toLower()); ++number)
        candidate = QStringLiteral("%1 %2").arg(name).arg(number);
    return candidate;
}

AspectPreset defaultCanvas(const std::optional<QString> &about)
{
    return Aspect::mentionedIn(about.value_or(QString()));
}

} // namespace Workspace

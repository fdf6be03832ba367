/*
 * Builds the project list from the disk and answers two questions for new projects: a free name
 * and a canvas. entries() goes through the visible folders under projects/, and entry() makes a
 * value from each one's project.json, its size and its exports folder. uniqueName() runs the whole
 * listing again, so its cost grows with the workspace.
 */
#include "ProjectEntries.h"

#include "FolderListing.h"
#include "model/CanonicalPath.h"
#include "model/ProjectDocument.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

const QString kDocumentName = QStringLiteral("project.json");

// Whole seconds and nanoseconds become milliseconds, the rest cut off: 5 s and 250,999,999 ns give
// 5250.
QDateTime modificationTime(const struct stat &status)
{
    return QDateTime::fromMSecsSinceEpoch(
        qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000, Qt::UTC);
}

std::optional<Project> decodedProject(const QString &path)
{
    // The read is bounded by maxBytes; a file that cannot be read and one that cannot be decoded
    // both end as none.
    const std::optional<QByteArray> bytes = RegularFile::read(path, ProjectDocument::maxBytes);
    if (!bytes)
        return std::nullopt;
    Result<ProjectDocument> document = ProjectDocument::read(*bytes);
    if (!document)
        return std::nullopt;
    return std::move(document.value().project);
}

bool playsMedia(const Project &project)
{
    const QList<Clip> clips = project.allClips();
    // One clip that is neither a placeholder nor text is enough; a project of titles alone has no
    // media.
    return std::any_of(clips.begin(), clips.end(),
                       [](const Clip &clip) { return !clip.placeholderName && !clip.text; });
}

bool hasVisibleItem(const QString &folder)
{
    const std::optional<QStringList> names = Workspace::visibleNames(folder);
    // A folder that cannot be listed counts the same as an empty one.
    return names && !names->isEmpty();
}

// The entry of one folder under projects/, or none when it holds no project.json.
std::optional<Workspace::Entry> entry(const QString &folder)
{
    const QDir dir(folder);
    const QString document = dir.filePath(kDocumentName);
    struct stat status {};
    // The date comes from project.json, not from its folder, so adding an export does not move a
    // project up the list.
    if (::stat(QFile::encodeName(document).constData(), &status) != 0)
        return std::nullopt;
    Workspace::Entry made;
    made.folder = QUrl::fromLocalFile(folder);
    made.modified = modificationTime(status);
    if (const std::optional<Project> project = decodedProject(document)) {
        // The longer of the two counts: 12 s of video over 15 s of audio gives 15.
        made.duration = std::max(project->videoDuration(), project->audioDuration());
        made.hasMedia = playsMedia(*project);
        made.hasSubtitles = !project->subtitleTracks().isEmpty();
    }
    made.size = Workspace::folderSize(made.folder);
    made.hasExport = hasVisibleItem(dir.filePath(QStringLiteral("exports")));
    return made;
}

// The comparison is case-sensitive, so the text must arrive in lower case and the words must be
// written so.
bool containsAny(const QString &text, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const char *word) { return text.contains(QLatin1String(word)); });
}

} // namespace

namespace Workspace {

QList<Entry> entries(const QUrl &workspace)
{
    const QDir projects(QDir(localPath(workspace)).filePath(QStringLiteral("projects")));
    QList<Entry> listed;
    for (const QString &name : visibleNames(projects.path()).value_or(QStringList())) {
        if (std::optional<Entry> found = entry(projects.filePath(name)))
            listed.append(std::move(*found));
    }
    // Stable, so that projects with equal dates do not change places.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Entry &a, const Entry &b) { return a.modified > b.modified; });
    return listed;
}

QString uniqueName(const QString &name, const QUrl &workspace)
{
    QSet<QString> taken;
    // Names are compared in lower case, because "Trip" and "trip" are one folder on a
    // case-insensitive disk.
    for (const Entry &listed : entries(workspace))
        taken.insert(QFileInfo(localPath(listed.folder)).fileName().toLower());
    QString candidate = name;
    // With "trip" and "Trip 2" listed, "Trip" is taken, then "Trip 2", and "Trip 3" is returned.
    for (int number = 2; taken.contains(candidate.toLower()); ++number)
        candidate = QStringLiteral("%1 %2").arg(name).arg(number);
    return candidate;
}

AspectPreset defaultCanvas(const std::optional<QString> &about)
{
    const QString text = about.value_or(QString()).toLower();
    // The order of the tests settles texts that match several: "Square clips for YouTube" gives
    // square, as landscape is tested later. No text at all matches nothing and ends as portrait.
    if (containsAny(text, {"4:5", "4x5", "four by five"}))
        return AspectPreset::fourFive;
    if (containsAny(text, {"1:1", "square", "1x1"}))
        return AspectPreset::square;
    if (containsAny(text,
                    {"youtube", "landscape", "16:9", "16x9", "widescreen", "horizontal", "twitch", "vimeo"}))
        return AspectPreset::landscape;
    return AspectPreset::portrait;
}

} // namespace Workspace

/*
 * Tells whether a media URL is video, image or audio from its name alone, without opening the
 * file. The last suffix, in lowercase, is looked up in a fixed table first; one the table lacks
 * goes to Qt's MIME database, whose type is matched by family. The reverse listing reads the table
 * only, so it leaves out suffixes that just the MIME database knows.
 */
#include "render/media/MediaImporter.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

namespace {

// Our own table decides first: the MIME database types some media extensions as something else
// (".ts" as a translation file) and has no entry for others (".caf").
const QHash<QString, MediaKind> &extensionTable()
{
    static const QHash<QString, MediaKind> table = [] {
        QHash<QString, MediaKind> kinds;
        for (const char *ext : {"mp4", "m4v", "mov", "qt",   "avi", "mkv", "webm", "ts",  "mts", "m2ts",
                                "3gp", "3g2", "mpg", "mpeg", "m2v", "wmv", "flv",  "mxf", "dv",  "ogv"})
            kinds.insert(QString::fromLatin1(ext), MediaKind::video);
        for (const char *ext : {"jpg", "jpeg", "jpe", "png", "heic", "heif", "hif", "gif", "tif", "tiff",
                                "bmp", "webp", "avif"})
            kinds.insert(QString::fromLatin1(ext), MediaKind::image);
        for (const char *ext : {"m4a", "m4b", "m4r", "mp3", "wav", "wave", "aif", "aiff", "aifc", "caf",
                                "aac", "flac", "ogg", "oga", "opus", "wma", "ac3", "amr"})
            kinds.insert(QString::fromLatin1(ext), MediaKind::audio);
        return kinds;
    }();
    return table;
}

std::optional<MediaKind> kindOfMimeType(const QMimeType &type)
{
    // A movie or video type wins over image and audio, as the first match of that order.
    const std::pair<const char *, MediaKind> families[]
        = {{"video/", MediaKind::video}, {"image/", MediaKind::image}, {"audio/", MediaKind::audio}};
    // allAncestors leaves out the type itself, so its own name goes in front.
    QStringList names = type.allAncestors();
    names.prepend(type.name());
    for (const auto &[prefix, kind] : families) {
        for (const QString &name : names) {
            if (name.startsWith(QLatin1String(prefix)))
                return kind;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<MediaKind> MediaImporter::kind(const QUrl &url)
{
    const QString fileName = url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.fileName();
    // Only what follows the last dot counts: "Trip.2.MOV" gives "mov", and "clip" gives an empty
    // suffix.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty())
        return std::nullopt;
    if (const auto found = extensionTable().constFind(suffix); found != extensionTable().constEnd())
        return found.value();
    // MatchExtension goes by the name, so the file need not exist.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // An unknown extension gives the default type, application/octet-stream, which belongs to no
    // family.
    return type.isDefault() ? std::nullopt : kindOfMimeType(type);
}

QStringList MediaImporter::extensions(MediaKind kind)
{
    QStringList names;
    for (auto entry = extensionTable().constBegin(); entry != extensionTable().constEnd(); ++entry) {
        if (entry.value() == kind)
            names.append(entry.key());
    }
    // A hash has no fixed order; sorting keeps the list the same from run to run.
    names.sort();
    return names;
}

/*
 * Keeps finished transcripts as JSON files, one per distinct arrangement of source clips.
 * keyText() describes a track's clips and their files as text, key() hashes that text, and
 * entryPath() turns the hash into a file name in the current directory. store() and load() must be
 * given the same key to meet at the same file. Nothing is invalidated explicitly: a changed clip
 * or source file leads to another key, and the old entry is simply not found.
 */
#include "TranscriptCache.h"

#include "model/json/IDKey.h"
#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <charconv>

namespace TranscriptCache {

namespace {

// Far beyond the words of any recording; a bigger entry is not one.
constexpr qint64 kMaxEntryBytes = 256 * 1024 * 1024;

QString &currentDirectory()
{
    // Set to the default on first use; entryPath() asks for the folder each time, so
    // setDirectory() affects the next load or store.
    static QString folder = defaultDirectory();
    return folder;
}

// The shortest decimal that reads back to the same double, always with a fractional digit:
// 0.0, 2.5, 12.04.
QString timeText(double seconds)
{
    // Fixed notation spells out every zero: the largest double needs 309 digits and the smallest
    // 324 decimals, so 400 characters hold any finite value.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString clipLine(const Clip &clip, const MediaAsset &asset)
{
    const QString path = asset.url.path(QUrl::FullyDecoded);
    const QFileInfo info(path);
    // A missing file counts as size 0 and time 0, so a key can still be made.
    const qint64 size = info.exists() ? info.size() : 0;
    const qint64 modified = info.exists() ? info.lastModified().toSecsSinceEpoch() : 0;
    // A clip at 2.5 s that plays 0 to 12.04 of its source gives a line like
    // "/v/a.mp4|1000|50|2.5|0.0-12.04". The timeline start belongs in it because cached words are
    // in timeline seconds.
    return path + QLatin1Char('|') + QString::number(size) + QLatin1Char('|') + QString::number(modified)
        + QLatin1Char('|') + timeText(clip.timelineStart) + QLatin1Char('|') + timeText(clip.sourceStart)
        + QLatin1Char('-') + timeText(clip.sourceEnd);
}

QString entryPath(const QString &key)
{
    return QDir(directory()).filePath(key + QStringLiteral(".json"));
}

} // namespace

QString defaultDirectory()
{
    static const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Vistrel/transcripts");
    return folder;
}

QString directory()
{
    return currentDirectory();
}

void setDirectory(const QString &folder)
{
    currentDirectory() = folder;
}

QString keyText(const Track &track, const IDHash<MediaAsset> &assets)
{
    ClipList clips = track.clips;
    // Sorting a copy makes the key independent of the order in which the track stores its clips,
    // except for clips with equal starts.
    std::stable_sort(clips.begin(), clips.end(),
                     [](const Clip &a, const Clip &b) { return a.timelineStart < b.timelineStart; });
    QStringList lines;
    for (const Clip &clip : std::as_const(clips)) {
        const auto asset = assets.constFind(clip.assetID);
        if (clip.placeholderName || clip.text || asset == assets.constEnd())
            continue;
        lines << clipLine(clip, *asset);
    }
    return lines.join(QLatin1Char('\n'));
}

QString key(const Track &track, const IDHash<MediaAsset> &assets)
{
    // The text holds paths and line breaks; its hash is 64 hex digits, which fit a file name.
    const QByteArray digest
        = QCryptographicHash::hash(keyText(track, assets).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

void store(const QList<CaptionWord> &words, const QString &key)
{
    QDir().mkpath(directory());
    const std::optional<std::string> text = writeJson(toJson(words), {.pretty = true, .escapeSlashes = true});
    // A failed write is ignored: transcribeTrack() already has its words and returns them either
    // way.
    if (text)
        (void)AtomicFile::write(entryPath(key), QByteArray::fromStdString(*text));
}

std::optional<QList<CaptionWord>> load(const QString &key)
{
    const std::optional<QByteArray> bytes = RegularFile::read(entryPath(key), kMaxEntryBytes);
    if (!bytes)
        return std::nullopt;
    Result<JSONValue> tree
        = parseJson(std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())));
    // An entry that does not parse or decode counts as a miss, so transcribeTrack() transcribes
    // again and stores over it under the same key.
    if (!tree)
        return std::nullopt;
    Result<QList<CaptionWord>> words = decodeJson<QList<CaptionWord>>(*tree);
    return words ? std::optional<QList<CaptionWord>>(words.value()) : std::nullopt;
}

} // namespace TranscriptCache

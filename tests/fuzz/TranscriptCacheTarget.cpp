// A transcript cache entry ("<key>.json" in the cache folder, the workspace's cache/transcripts
// while one is attached), read as subtitle generation reads it before asking the service. Words it
// accepts store and load again as the same words.
#include "FuzzTarget.h"
#include "subtitles/TranscriptCache.h"

#include <QDir>
#include <QTemporaryDir>

std::optional<QString> fuzz::transcriptCache(const QByteArray &input)
{
    static const QTemporaryDir folder;
    TranscriptCache::setDirectory(folder.path());
    if (!putInput(QDir(folder.path()).filePath(QStringLiteral("entry.json")), input))
        return QStringLiteral("the entry could not be written for the test");

    const std::optional<QList<CaptionWord>> words = TranscriptCache::load(QStringLiteral("entry"));
    if (!words)
        return std::nullopt;
    TranscriptCache::store(*words, QStringLiteral("again"));
    if (TranscriptCache::load(QStringLiteral("again")) != words)
        return QStringLiteral("stored words load again as other words");
    return std::nullopt;
}

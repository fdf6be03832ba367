#pragma once

// The words of every transcribed track, kept so that an unchanged track is never sent twice. An
// entry is "<key>.json" in the cache folder: a JSON array of words, pretty with sorted keys. The
// key is the SHA-256 of a text naming each sound clip's file (path, size, modification time) and
// its place on the timeline, so moving or trimming a clip or touching its file gives a new key,
// while other transcription settings do not. Entries are never removed.
//
// Threads: main thread only (the folder is one shared setting). Failure: never reported; an entry
// that cannot be written or read is a miss.

#include "model/json/IDKey.h"
#include "model/overlays/CaptionBar.h"
#include "model/project/MediaAsset.h"
#include "model/project/Track.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace TranscriptCache {

// The folder Vistrel/transcripts in the user's data folder, worked out once.
QString defaultDirectory();
// The folder in use: the workspace's cache/transcripts while one is attached, else the default.
QString directory();
void setDirectory(const QString &folder);

// One line per sound clip in timeline order, "path|size|mtime|start|in-out"; placeholders, texts
// and clips of unknown media are passed over.
QString keyText(const Track &track, const IDHash<MediaAsset> &assets);
// 64 lower-case hexadecimal digits of keyText's SHA-256.
QString key(const Track &track, const IDHash<MediaAsset> &assets);

// Writes the entry, replacing an older one.
void store(const QList<CaptionWord> &words, const QString &key);
// The words of an entry; nothing when it is missing, unreadable, broken or no regular file.
std::optional<QList<CaptionWord>> load(const QString &key);

} // namespace TranscriptCache

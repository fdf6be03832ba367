#pragma once

// Cuts a file's sound into pieces the transcription relay takes: consecutive chunks of at most a
// given length, each encoded as 16 kHz mono AAC (32 kbit/s) in an M4A file in the temporary folder
// ("vistrel-chunk-<UUID>.m4a"). Chunks follow one another without overlap or gap; a remainder of
// at most 0.05 s at the end is dropped.
//
// Threads: decoding and encoding run on a worker thread, one chunk after another; the coroutine
// resumes on the thread that awaits it. Failure: the first chunk that fails ends the cut, and no
// chunk file of a failed cut is left behind.

#include "model/Result.h"
#include "platform/av/media/Asset.h"

#include <QCoroTask>

#include <QList>
#include <QString>

namespace AudioChunker {

inline constexpr int kSampleRate = 16000;
inline constexpr int kBitRate = 32000;

struct Chunk
{
    QString path;
    double offset = 0; // seconds into the source
    double seconds = 0; // the chunk's length

    bool operator==(const Chunk &) const = default;
};

// The chunks of the file at `path`, in time order, each at most `seconds` long.
QCoro::Task<Result<QList<Chunk>>> chunks(QString path, double seconds);

// Writes the sound of `asset`'s first audio track from `start` for `duration` to `destination`
// as AAC. Blocks; a failed encoding leaves no file.
Result<void> encode(const av::Asset &asset, av::MediaTime start, av::MediaTime duration,
                    const QString &destination);

// Removes the chunks' files; a file that cannot be removed is passed over.
void remove(const QList<Chunk> &chunks);

} // namespace AudioChunker

#pragma once

// Writes a built composition to a file: an MPEG-4 movie with picture and sound, or an M4A file of
// the sound alone. The editor state owns one exporter for its lifetime; other callers (the sound
// of a track for transcription) make their own.
//
// An export runs on the exporter's own worker thread as a pipeline: the decoders read ahead on their
// own threads, the frame compositor gathers each frame's sources in order and draws several frames
// at once, converter threads turn composed frames into the encoder's planes, the worker
// interleaves them in order with the mixed sound into the encoders, and the encoders spread over
// their own threads. At most one frame per drawing thread is in flight, so memory stays flat
// however long the timeline.
//
// The file is written under a temporary name in the destination folder and renamed into place only
// when complete: a failed or cancelled export leaves no partial file and an earlier file at the
// destination intact. A part left by an export that was killed is removed by the next export into
// its folder (platform/files/PartFiles.h).
//
// Threads: `exportTo`, `cancel` and progress run on the main thread; progress arrives at most every
// 0.15 s while the export works and never after `exportTo` has finished. Failure: an `Error` with the
// sentence to show; a cancelled export ends with `cancelledError()`, which the editor does not show.

#include "model/Result.h"
#include "render/composition/BuiltComposition.h"

#include <QCoroTask>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

class Exporter
{
public:
    // A closed range of composition seconds; negative bounds count as 0.
    struct Range
    {
        double lower = 0;
        double upper = 0;
    };
    using Progress = std::function<void(double)>;

    Exporter();
    ~Exporter();
    Exporter(const Exporter &) = delete;
    Exporter &operator=(const Exporter &) = delete;

    static Error cannotCreateSession() { return {QStringLiteral("Could not create an export session.")}; }
    static Error cancelledError() { return {QStringLiteral("The export was cancelled.")}; }
    static bool isCancelled(const Error &error) { return error == cancelledError(); }

    // Exports the whole composition, or `range` of it, to `path`; an audio-only export writes M4A.
    QCoro::Task<Result<void>> exportTo(BuiltComposition composition, QString path, std::optional<Range> range,
                                       bool audioOnly, Progress progress);
    // Asks the export under way to stop; it then ends with `cancelledError()`. Without one, nothing.
    void cancel();
    bool isExporting() const { return m_session != nullptr; }

    struct Session;

private:
    std::shared_ptr<Session> m_session;
    QThreadPool m_workers;
};

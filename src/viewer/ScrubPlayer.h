#pragma once

// The muted second player: exact, upright source frames of one media file, shown while a clip
// edge is trimmed. Each seek reads the frame showing at the source time (the frame whose interval
// holds it) with a reader of its own, on a worker, and completes on the main thread.
//
// Threads: main thread; the reader runs on the player's one worker thread, one seek at a time in
// the order asked. A new file gets a new reader; seeks of the old file still complete (the
// controller's generation counter ignores them). The destructor waits for the seek being read.
// Failure: a file without pictures, or one that cannot be read, gives an empty picture.

#include "platform/av/media/Asset.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>

class ScrubPlayer : public QObject
{
    Q_OBJECT

public:
    explicit ScrubPlayer(QObject *parent = nullptr);
    ~ScrubPlayer() override;

    // Reads frames of `asset` from now on.
    void setFile(std::shared_ptr<const av::Asset> asset);
    // Shows the frame at `sourceTime` (seconds), then calls `done`.
    void seek(double sourceTime, std::function<void()> done);
    // The picture of the last completed seek.
    const QImage &picture() const { return m_picture; }

private:
    struct Reader;
    std::shared_ptr<Reader> m_reader;
    QImage m_picture;
    QThreadPool m_worker;
};

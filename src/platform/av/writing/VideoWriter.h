#pragma once

// Writes pictures into a movie file: one video stream, constant frame rate, encoded by a named
// FFmpeg encoder into a named container, from QImages of any format and size. The movies of photos
// and the black filler movie are written with it; exports go through MovieWriter.
//
// Ownership: `append` copies what it needs from the image (a repeated image, same cacheKey, is
// converted once). The file is complete only after `finish` succeeded; a writer destroyed without
// it leaves a partial file, which callers write under a temporary name for that reason.
// Threads: one writer is used from one thread at a time; it blocks on encoding and file I/O.

#include "model/Result.h"
#include "platform/av/libraries/FFmpeg.h"
#include "platform/av/time/MediaTime.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace av {

struct VideoWriterSettings
{
    QString path;
    QString container = QStringLiteral("mov");
    QString encoder = QStringLiteral("libx264");
    QSize size; // even width and height
    int framesPerSecond = 30;
    int timescale = MediaTime::defaultTimescale; // of the stream in the file
};

class VideoWriter
{
public:
    static Result<std::unique_ptr<VideoWriter>> create(const VideoWriterSettings &settings);

    // Encodes `image` (any format; scaled to the frame size) shown from `time` for one frame.
    Result<void> append(const QImage &image, MediaTime time);
    // Drains the encoder and writes the index; the file is complete when this succeeds.
    Result<void> finish();

private:
    VideoWriter() = default;
    Result<void> convert(const QImage &image);
    Result<void> send(const AVFrame *frame);

    VideoWriterSettings m_settings;
    OutputFormat m_output;
    CodecContext m_encoder;
    AVStream *m_stream = nullptr;
    Scaler m_scaler;
    Frame m_frame;
    Packet m_packet;
    qint64 m_convertedKey = -1;
};

} // namespace av

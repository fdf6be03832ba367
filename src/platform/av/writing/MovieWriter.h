#pragma once

// Writes an export file: an MPEG-4 movie with a picture stream and an AAC sound stream, or an M4A
// file with the sound alone. The index goes at the front of the file (fast start), so a player can
// start before the whole file has arrived. Pictures come from the frame compositor: SDR frames are
// encoded with libx264 (4:2:0, BT.709 tags), HDR frames with libx265 Main10 tagged BT.2020 HLG
// under the `hvc1` tag. Sound arrives as planar float at the file's rate and channel count (48 kHz
// stereo for an export, 16 kHz mono for a transcription chunk) and is regrouped into the AAC
// encoder's frames.
//
// The caller converts composed frames with `pictureFor`, on as many threads as it likes, appends
// the pictures in order and interleaves: after each picture it appends the sound up to that
// picture's end, so the muxer never holds more than a few packets. The file is complete only after
// `finish` succeeded; a writer destroyed without it leaves a partial file, which callers write under
// a temporary name. Threads: `pictureFor` on any thread; `encodeAudio` on one thread at a time,
// beside the others; everything else from one thread at a time, blocking on encoding and file I/O
// (the video encoder runs its own worker threads).

#include "platform/av/libraries/AudioFormat.h"
#include "platform/av/libraries/FFmpeg.h"
#include "platform/av/pictures/OutputFrame.h"
#include "platform/av/time/MediaTime.h"

#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/buffer.h>
}

namespace av {

struct MovieVideoSettings
{
    QSize size; // even width and height
    MediaTime frameDuration {1, 30};
    bool hdr = false;
    QString preset = QStringLiteral("fast");
    int crf = 20;
};

struct MovieAudioSettings
{
    int sampleRate = 48000;
    int channels = 2;
    int bitRate = 192000;
};

struct MovieSettings
{
    QString path;
    // Absent: an M4A file of sound alone.
    std::optional<MovieVideoSettings> video;
    // Absent: a movie without sound.
    std::optional<MovieAudioSettings> audio = MovieAudioSettings {};
};

class MovieWriter
{
public:
    static Result<std::unique_ptr<MovieWriter>> create(const MovieSettings &settings);
    ~MovieWriter();

    // A composed frame in the encoder's planes: SDR pictures converted into a buffer of the
    // writer's, planes taken as they are, holding the frame until the picture is gone, so that the
    // composition pool reuses it only after the encoder. Any thread, several at once: conversion
    // runs beside the encoder.
    using Picture = std::shared_ptr<AVFrame>;
    Result<Picture> pictureFor(const OutputFrame &frame) const;
    // Encodes `picture` (from `pictureFor`) shown from frame `index` (time index x frame duration) for
    // one frame.
    Result<void> appendVideo(Picture picture, qint64 index);
    // The samples appendAudio takes: planar float at the file's rate and channel count (none
    // without sound).
    AudioFormat audioFormat() const;
    // Takes a block of samples in audioFormat(); `samples` is not consumed.
    Result<void> appendAudio(const AVFrame &samples);
    // appendAudio in two halves, so that the sound encodes on a thread of its own beside the
    // pictures: encodeAudio takes a block (one block at a time, in order, on any one thread at a
    // time, also while the pictures are appended) and gives the packets the sound encoder finished;
    // writeAudio puts them in the file, from the thread that appends the pictures.
    using SoundPackets = std::vector<Packet>;
    Result<SoundPackets> encodeAudio(const AVFrame &samples);
    Result<void> writeAudio(SoundPackets packets);
    // Drains the encoders, writes the index and closes the file.
    Result<void> finish();

private:
    struct FifoDeleter
    {
        void operator()(AVAudioFifo *fifo) const { ffmpeg().av_audio_fifo_free(fifo); }
    };
    struct BufferPoolDeleter
    {
        void operator()(AVBufferPool *pool) const { ffmpeg().av_buffer_pool_uninit(&pool); }
    };

    MovieWriter() = default;
    Result<void> openVideo(const MovieVideoSettings &video);
    Result<void> openAudio(const MovieAudioSettings &audio);
    Result<Picture> planesOf(const OutputFrame &frame) const;
    // Encodes a picture (null: the end of input) and writes the packets ready.
    Result<void> encodeVideo(const AVFrame *picture);
    Result<void> encodeBufferedAudio(int samples, SoundPackets &ready);
    Result<void> drainAudio();
    // Hands one frame (or, with null, the end of input) to an encoder; the packets it has ready go
    // to `ready`.
    Result<void> encode(AVCodecContext *encoder, const AVFrame *frame, std::vector<Packet> &ready);
    // Writes packets of `encoder` into the file as `stream`'s.
    Result<void> write(AVCodecContext *encoder, AVStream *stream, std::vector<Packet> packets);
    Error failure(const char *action, int code) const;

    MovieSettings m_settings;
    OutputFormat m_output;
    CodecContext m_videoEncoder;
    AVStream *m_videoStream = nullptr;
    CodecContext m_audioEncoder;
    AVStream *m_audioStream = nullptr;
    std::unique_ptr<AVAudioFifo, FifoDeleter> m_fifo;
    // The buffers of pictures on their way to the video encoder, reused rather than allocated anew.
    std::unique_ptr<AVBufferPool, BufferPoolDeleter> m_pictureBuffers;
    qint64 m_nextAudioPts = 0;
};

} // namespace av

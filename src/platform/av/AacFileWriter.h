#pragma once

// Writes sound as AAC (FFmpeg's own encoder) into an M4A file. Samples arrive in blocks of any
// length in inputFormat(); the writer regroups them into the encoder's frames.
//
// The file is complete only after `finish` succeeded; a writer destroyed without it leaves a
// partial file, which the caller removes. Threads: one writer is used from one thread at a time.

#include "AudioRangeReader.h"
#include "FFmpeg.h"

#include <QString>

#include <memory>

extern "C" {
#include <libavutil/audio_fifo.h>
}

namespace av {

struct AacFileSettings
{
    QString path;
    int sampleRate = 48000;
    int channels = 2;
    int bitRate = 128000;
};

class AacFileWriter
{
public:
    static Result<std::unique_ptr<AacFileWriter>> create(const AacFileSettings &settings);

    // Planar float at the file's rate and channel count.
    AudioFormat inputFormat() const;

    // Takes a block of samples in inputFormat(); `samples` is not consumed.
    Result<void> append(const AVFrame &samples);
    // Encodes what is left, drains the encoder and writes the index.
    Result<void> finish();

private:
    struct FifoDeleter
    {
        void operator()(AVAudioFifo *fifo) const { av_audio_fifo_free(fifo); }
    };

    AacFileWriter() = default;
    Result<void> encodeBuffered(int samples);
    Result<void> send(const AVFrame *frame);

    AacFileSettings m_settings;
    OutputFormat m_output;
    CodecContext m_encoder;
    AVStream *m_stream = nullptr;
    std::unique_ptr<AVAudioFifo, FifoDeleter> m_fifo;
    Packet m_packet;
    qint64 m_nextPts = 0;
};

} // namespace av

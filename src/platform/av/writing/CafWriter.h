#pragma once

// Writes raw PCM frames into a Core Audio Format file through libavformat's CAF muxer, keeping
// the frames exactly as they come (rate, channels and sample format of the source). The header
// is written at create() with an open-ended data chunk, so a file cut short still reads; finish()
// writes the real length.
//
// Threads: one thread at a time; the recorder writes from its capture thread. Failure: every
// step answers "Could not write <file>: <reason>."; after a failed write later writes still try.

#include "model/Result.h"
#include "platform/av/libraries/FFmpeg.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace av {

struct PcmLayout
{
    enum class Sample { u8, s16, s32, f32 };

    int sampleRate = 48000;
    int channels = 1;
    Sample sample = Sample::f32;
};

class CafWriter
{
public:
    static Result<std::unique_ptr<CafWriter>> create(const QString &path, const PcmLayout &layout);
    ~CafWriter();

    // Appends whole frames; `raw` is not consumed.
    Result<void> write(const QByteArray &raw);
    // Completes the file; nothing may be written after it.
    Result<void> finish();

private:
    CafWriter(QString path, PcmLayout layout);
    Error failure(int code) const;

    QString m_path;
    PcmLayout m_layout;
    OutputFormat m_output;
    Packet m_packet;
    qint64 m_frames = 0;
};

} // namespace av

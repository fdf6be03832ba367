#pragma once

// Reads the frames of one video track in presentation order, as images of the stored size (the
// track's orientation is not applied; its preferred transform says how to show them). Each
// consumer opens its own reader: thumbnails, still frames and checks of written movies now, the
// exact-time reader of composition later (seek to the keyframe before, decode forward).
//
// Threads: one reader is used from one thread at a time; it blocks on file I/O and decoding.

#include "Asset.h"
#include "FFmpeg.h"

#include <QImage>

#include <memory>
#include <optional>

namespace av {

struct DecodedFrame
{
    MediaTime time;
    QImage image; // Format_RGB32
};

class VideoFrameReader
{
public:
    static Result<std::unique_ptr<VideoFrameReader>> open(const Asset &asset, const AssetTrack &track);

    // The next frame, or nothing once the track has ended.
    Result<std::optional<DecodedFrame>> next();

private:
    VideoFrameReader() = default;
    Result<bool> feed();
    Result<DecodedFrame> convert(const AVFrame &frame);

    QString m_path;
    InputFormat m_input;
    CodecContext m_decoder;
    AVStream *m_stream = nullptr;
    Packet m_packet;
    Frame m_frame;
    Scaler m_scaler;
    bool m_drained = false;
};

} // namespace av

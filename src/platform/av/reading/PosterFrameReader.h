#pragma once

// Small upright pictures of one video track at a list of times, for poster frames: the stand-in
// for an image generator with a maximum size and a time tolerance on both sides.
//
// Times are meant to come in ascending order. For each one the reader decodes on from where it
// stands when that is shorter than a seek, and seeks to the keyframe before the time when the
// file's index shows a keyframe ahead of the current position (or, without an index, when the
// time lies more than a few seconds ahead). Any frame within the tolerance of the time is taken, so
// a keyframe inside the tolerance stands for the time without decoding on. Where no frame falls
// inside it, the frame showing at the time is taken: the last frame before it, or the first frame
// of the track for a time before that.
//
// Pictures are turned upright by the track's display matrix and scaled to fit the bounds with
// swscale, keeping the aspect ratio and never enlarging. HDR pictures are mapped into SDR first.
//
// Failure: a file that cannot be opened fails `open`; a time whose picture cannot be decoded or
// converted fails that time alone, and the reader goes on with the next one.
// Threads: one reader is used from one thread at a time; it blocks on file I/O and decoding.

#include "platform/av/media/TrackInput.h"
#include "platform/av/pictures/FrameConverter.h"

#include <QImage>
#include <QSize>

#include <array>
#include <memory>
#include <optional>

namespace av {

class PosterFrameReader
{
public:
    struct Options
    {
        QSize bounds {320, 320};
        // How far from the asked time a frame may lie, before or after: 0.12 s.
        MediaTime tolerance {72, MediaTime::defaultTimescale};
        // Decoder threads; 0 lets FFmpeg choose from the cores.
        int threads = 0;
    };

    static Result<std::unique_ptr<PosterFrameReader>> open(const Asset &asset, const AssetTrack &track,
                                                           const Options &options);

    // The picture for `time`, a new image the caller owns.
    Result<QImage> imageAt(const MediaTime &time);

    // How many seeks the reader has made.
    int seekCount() const { return m_seeks; }

private:
    PosterFrameReader(TrackInput input, AssetTrack track, Options options);
    // The decoded frame for `time`, held by the reader; nothing when the track has no frame.
    Result<const AVFrame *> frameFor(const MediaTime &time);
    // Decodes on until a frame reaches `from`; true when one lies within [from, to].
    Result<bool> scan(const MediaTime &from, const MediaTime &to);
    // Where to seek before looking for a frame up to `to`: nothing when decoding on is shorter.
    std::optional<MediaTime> seekTarget(const MediaTime &to);
    Result<void> seek(const MediaTime &time);
    QImage picture(const AVFrame &frame);
    QImage scaled(const AVFrame &frame, QSize size);

    TrackInput m_input;
    AssetTrack m_track;
    Options m_options;
    // The last frame passed over and the one after it, which may lie past the last asked time.
    Frame m_current;
    Frame m_next;
    bool m_haveCurrent = false;
    bool m_haveNext = false;
    bool m_ended = false;
    int m_seeks = 0;
    Scaler m_scaler;
    std::array<int, 7> m_scalerKey {};
    FrameConverter m_hdr;
};

} // namespace av

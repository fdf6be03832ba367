#pragma once

// The exact picture of one video track at a source time: the decoded frame whose presentation
// interval [pts, next pts) holds the time. Moving forward (export, playback) decodes on from where
// the decoder stands and never seeks; a jump backwards, far ahead, or to a keyframe more than a few
// frames ahead (a still a second or two on) seeks to the keyframe before the time and decodes
// forward. The frame last returned stays held, so asking again for a time in its interval costs
// nothing. Reading every frame in presentation order goes frame by frame.
//
// Times before the first frame give the first frame, times after the last give the last one (a
// composition segment may reach a tick past the media's end). Damaged packets are skipped; a file
// that cannot be read further fails the request (see TrackInput.h).
// Threads: one reader is used from one thread at a time; it blocks on file I/O and decoding.

#include "platform/av/media/TrackInput.h"

#include <memory>

namespace av {

class ExactFrameReader
{
public:
    struct Options
    {
        // Decoder threads; 0 lets FFmpeg choose from the cores.
        int threads = 1;
        // How far ahead of the current frame a request is still reached by decoding on.
        MediaTime forwardReach {3, 1};
    };

    static Result<std::unique_ptr<ExactFrameReader>> open(const Asset &asset, const AssetTrack &track,
                                                          const Options &options);

    // The frame shown at `time` (source time), owned by the reader and valid until the next call;
    // nothing when the track has no frame at all.
    Result<const AVFrame *> frameAt(const MediaTime &time);
    // The frame after the one last returned (the first frame on a fresh reader), held as frameAt's
    // is; nothing once the track has ended.
    Result<const AVFrame *> nextFrame();

    // The presentation time of a frame this reader returned.
    MediaTime timeOf(const AVFrame &frame) const { return m_input.timeOf(frame); }

    // How many seeks the reader has made; sequential reading makes none after the first.
    int seekCount() const { return m_seeks; }

private:
    ExactFrameReader(TrackInput input, MediaTime forwardReach);
    Result<void> seek(const MediaTime &time);
    // Whether the file's index lists a keyframe showing by `time` and some frames after `from`.
    bool keyframeWellAhead(const MediaTime &from, const MediaTime &time) const;
    // Decodes on until the next frame would show after `time`.
    Result<void> advanceTo(const MediaTime &time);
    Result<void> decodeThrough(const MediaTime &time);
    // Decodes the frame after the current one into m_next, unless it is there or the track ended.
    Result<void> peek();
    // The next frame becomes the current one.
    void step();

    TrackInput m_input;
    MediaTime m_forwardReach;
    Frame m_current;
    Frame m_next;
    bool m_haveCurrent = false;
    bool m_haveNext = false;
    bool m_ended = false;
    int m_seeks = 0;
};

} // namespace av

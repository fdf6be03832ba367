#pragma once

// The exact picture of one video track at a source time: the decoded frame whose presentation
// interval [pts, next pts) holds the time. Moving forward (export, playback) decodes on from where
// the decoder stands and never seeks; a jump backwards or far ahead seeks to the keyframe before
// the time and decodes forward. The frame last returned stays held, so asking again for a time in
// its interval costs nothing.
//
// Times before the first frame give the first frame, times after the last give the last one (a
// composition segment may reach a tick past the media's end). Damaged packets are skipped.
// Threads: one reader is used from one thread at a time; it blocks on file I/O and decoding.

#include "Asset.h"
#include "FFmpeg.h"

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
        MediaTime forwardReach{3, 1};
    };

    static Result<std::unique_ptr<ExactFrameReader>> open(const Asset &asset, const AssetTrack &track,
                                                          const Options &options);

    // The frame shown at `time` (source time), owned by the reader and valid until the next call;
    // nothing when the track has no frame at all.
    Result<const AVFrame *> frameAt(const MediaTime &time);

    // The presentation time of a frame this reader returned.
    MediaTime timeOf(const AVFrame &frame) const;

    // How many seeks the reader has made; sequential reading makes none after the first.
    int seekCount() const { return m_seeks; }

private:
    ExactFrameReader() = default;
    Result<bool> seek(const MediaTime &time);
    // Decodes on until the next frame would show after `time`.
    Result<bool> advanceTo(const MediaTime &time);
    // Decodes the next frame into m_next; false at the end of the track.
    Result<bool> decodeNext();
    Result<bool> feed();

    QString m_path;
    InputFormat m_input;
    CodecContext m_decoder;
    AVStream *m_stream = nullptr;
    Packet m_packet;
    Frame m_current;
    Frame m_next;
    bool m_haveCurrent = false;
    bool m_haveNext = false;
    bool m_ended = false;
    bool m_drained = false;
    MediaTime m_forwardReach;
    int m_seeks = 0;
};

} // namespace av

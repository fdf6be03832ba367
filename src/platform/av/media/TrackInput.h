#pragma once

// One track of a media file opened for decoding: the file's demuxer, reading that track alone, and
// a decoder of the track's own. Every reader of pictures or sound stands on it, so opening a
// decoder and feeding it packets are written once, with one rule for what goes wrong:
//
// - The end of the file drains the decoder, and the track ends with its last frame: a decoder that
//   simply runs out of packets is the track's end, however early that comes.
// - Any other error while reading packets fails the frame being asked for with the file's
//   sentence ("Could not read <name>: <FFmpeg's message>."): a file that breaks mid-way is never
//   passed off as a short one.
// - A damaged packet (data the decoder rejects) fails the same way, or is skipped where the reader
//   says so: pictures skip it, as one broken picture should not stop an export; sound does not, as
//   the hole would pass for silence.
//
// Threads: an input is used from one thread at a time; it blocks on file I/O and decoding.

#include "platform/av/libraries/FFmpeg.h"
#include "platform/av/media/Asset.h"

#include <optional>

namespace av {

class TrackInput
{
public:
    enum class DamagedPackets { fail, skip };

    struct Options
    {
        // Decoder threads; 0 lets FFmpeg choose from the cores.
        int threads = 1;
        DamagedPackets damaged = DamagedPackets::fail;
    };

    // Opens `track` of `asset`'s file; an error names the file when it cannot be read or the
    // track has no decoder.
    static Result<TrackInput> open(const Asset &asset, const AssetTrack &track, const Options &options);

    // Decodes the next frame of the track into `frame`; false once the track has ended.
    Result<bool> decode(AVFrame &frame);
    // Moves to the keyframe at or before `time` and empties the decoder. A file that cannot seek
    // at all goes on from where it stands; frames before `time` are then the caller's to pass over.
    Result<void> seek(const MediaTime &time);
    // Lets the decoder leave out pictures that nothing refers to and that a later picture, still
    // shown by `time`, follows: the frames on the way to `time` that are never seen. Nothing
    // decodes every picture again.
    void skipUnshownBefore(std::optional<MediaTime> time);
    // When the last keyframe that the file's index lists at or before `time` shows; nothing when
    // the index lists none there (a stream read without an index). Seeking to it lands on it.
    std::optional<MediaTime> keyframeAtOrBefore(const MediaTime &time) const;

    // The presentation time of a frame this input decoded.
    MediaTime timeOf(const AVFrame &frame) const;
    const AVStream &stream() const { return *m_stream; }
    const QString &path() const { return m_path; }

private:
    TrackInput() = default;
    Result<void> feed();
    bool skips(int code) const;
    bool passedOver(const AVPacket &packet);

    QString m_path;
    InputFormat m_input;
    CodecContext m_decoder;
    AVStream *m_stream = nullptr; // owned by m_input
    Packet m_packet;
    DamagedPackets m_damaged = DamagedPackets::fail;
    bool m_drained = false;
    // In the stream's time base: the time pictures are skipped on the way to, and the latest
    // picture read since that shows by then.
    std::optional<qint64> m_skipBefore;
    std::optional<qint64> m_latestBefore;
};

} // namespace av

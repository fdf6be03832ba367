#pragma once

// The media framework over FFmpeg: opening and probing a file.
//
// An `Asset` is the shared, read-only description of one media file: its duration and its playable
// tracks with the facts composition needs (natural size, display orientation, frame rate, colour
// transfer, sound format). It holds no open FFmpeg object: probing opens the file, reads what it
// needs and closes it again, so an Asset can be copied between threads and kept for as long as the
// project shows the file. Every consumer that wants frames or samples opens its own reader on the
// asset's path (TrackInput), so nothing decodes through a shared context.
//
// Threads: `Asset::open` blocks on file I/O and stream analysis; call it off the main thread.
// Failure: an unreadable or undecodable file gives an `Error` whose sentence names the file and
// carries FFmpeg's own message. See README.md for the whole layer.

#include "model/Result.h"
#include "platform/av/time/MediaTime.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/rational.h>
}

namespace av {

enum class TrackType { video, audio };

// The transfer function of a video track's colour; hlg and pq are the HDR ones.
enum class ColorTransfer { unspecified, bt709, hlg, pq, other };

struct AssetTrack
{
    int streamIndex = -1;
    TrackType type = TrackType::video;
    AVCodecID codec = AV_CODEC_ID_NONE;
    // The container's four-character code of the codec, least significant byte first; 0 where
    // the container has none (Matroska, WebM).
    quint32 codecTag = 0;
    AVRational timeBase {1, 1};
    MediaTime duration;

    // Video: the size as stored, the transform that turns it upright (y grows downwards, as a
    // movie's track header holds it), the nominal frame rate and the colour transfer.
    QSize naturalSize;
    QTransform preferredTransform;
    AVRational frameRate {0, 1};
    ColorTransfer transfer = ColorTransfer::unspecified;

    // Audio.
    int sampleRate = 0;
    int channels = 0;

    bool isHDR() const { return transfer == ColorTransfer::hlg || transfer == ColorTransfer::pq; }
    // The upright size: the natural rectangle mapped by the transform, both sides made positive.
    QSize displaySize() const;
    // The codec as four characters: the container's code as stored ("avc1", "AVC1"), else the
    // usual code of the codec ("vp09", "av01"), else FFmpeg's short name of the codec.
    QString fourCharacterCode() const;
};

class Asset
{
public:
    // Opens and probes the file at `path`. Only tracks FFmpeg can decode count; cover art is not
    // a video track.
    static Result<std::shared_ptr<const Asset>> open(const QString &path);

    const QString &path() const { return m_path; }
    MediaTime duration() const { return m_duration; }
    const QList<AssetTrack> &tracks() const { return m_tracks; }
    // The first track of `type` in the file's stream order.
    std::optional<AssetTrack> firstTrack(TrackType type) const;

private:
    QString m_path;
    MediaTime m_duration;
    QList<AssetTrack> m_tracks;
};

} // namespace av

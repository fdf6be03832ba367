/*
 * Turns what FFmpeg reports about a container into plain values that outlive the open file.
 * Asset::open loads FFmpeg before anything else, opens the input, lets FFmpeg analyse the streams,
 * and then passes each stream to trackOf, which either fills an AssetTrack or rejects the stream.
 * The helpers read from the open AVStream and return copies, so nothing in the finished Asset
 * points into the input that closes when open returns. The asset's duration comes from its
 * accepted tracks first and from the container only as a fallback.
 */
#include "platform/av/media/Asset.h"

#include "model/Try.h"
#include "platform/av/libraries/FFmpeg.h"

#include <QHash>
#include <QRectF>

extern "C" {
#include <libavutil/display.h>
}

#include <algorithm>

namespace av {

namespace {

// A file that names no curve stays distinct from one that names a curve without a case here: the
// first is unspecified, the second other.
ColorTransfer transferOf(AVColorTransferCharacteristic transfer)
{
    switch (transfer) {
    case AVCOL_TRC_UNSPECIFIED:
        return ColorTransfer::unspecified;
    case AVCOL_TRC_BT709:
        return ColorTransfer::bt709;
    case AVCOL_TRC_ARIB_STD_B67:
        return ColorTransfer::hlg;
    case AVCOL_TRC_SMPTE2084:
        return ColorTransfer::pq;
    default:
        return ColorTransfer::other;
    }
}

// The track header's matrix as FFmpeg keeps it: a b u / c d v / tx ty w, in 16.16 fixed point
// except the last column. It maps stored pixels to display pixels with y growing downwards.
QTransform transformOf(const AVStream *stream)
{
    const auto *matrix = reinterpret_cast<const int32_t *>(
        ffmpeg().av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    // Without a matrix the picture is stored upright, and the default QTransform is the identity.
    if (!matrix)
        return {};
    const auto fixed = [](int32_t v) { return v / 65536.0; };
    // Indices 2, 5 and 8 are the last column, which an affine transform does not take. A quarter
    // turn stored as 0, 65536, -65536, 0 becomes 0, 1, -1, 0.
    return QTransform(fixed(matrix[0]), fixed(matrix[1]), fixed(matrix[3]), fixed(matrix[4]),
                      fixed(matrix[6]), fixed(matrix[7]));
}

MediaTime durationOf(const AVStream *stream)
{
    // An unknown length becomes a default MediaTime, the value Asset::open tests for before it
    // falls back on the container's duration.
    if (stream->duration == AV_NOPTS_VALUE || stream->duration < 0)
        return {};
    return MediaTime::fromTimeBase(stream->duration, stream->time_base);
}

std::optional<AssetTrack> trackOf(const AVStream *stream)
{
    const AVCodecParameters *parameters = stream->codecpar;
    const bool video = parameters->codec_type == AVMEDIA_TYPE_VIDEO
        && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
    const bool audio = parameters->codec_type == AVMEDIA_TYPE_AUDIO;
    // A rejected stream is no error: a file with nothing playable still opens, with an empty track
    // list.
    if ((!video && !audio) || !ffmpeg().avcodec_find_decoder(parameters->codec_id))
        return std::nullopt;
    AssetTrack track;
    // This is the position in the file, not in the asset's list. If stream 0 is a subtitle and
    // stream 1 the video, the first track holds 1, and TrackInput::open looks it up by that
    // number.
    track.streamIndex = stream->index;
    track.type = video ? TrackType::video : TrackType::audio;
    track.codec = parameters->codec_id;
    track.codecTag = parameters->codec_tag;
    track.timeBase = stream->time_base;
    track.duration = durationOf(stream);
    if (video) {
        track.naturalSize = QSize(parameters->width, parameters->height);
        track.preferredTransform = transformOf(stream);
        // FFmpeg leaves the average at zero when it cannot work one out; its estimated base rate
        // stands in then.
        track.frameRate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        track.transfer = transferOf(parameters->color_trc);
    } else {
        track.sampleRate = parameters->sample_rate;
        track.channels = parameters->ch_layout.nb_channels;
    }
    return track;
}

} // namespace

QSize AssetTrack::displaySize() const
{
    // The bounding box of the mapped corners gives the size, so a 1920x1080 picture turned a
    // quarter comes out as 1080x1920. The translation moves the box without changing its sides.
    const QRectF upright = preferredTransform.mapRect(QRectF(QPointF(0, 0), QSizeF(naturalSize)));
    return QSize(qRound(std::abs(upright.width())), qRound(std::abs(upright.height())));
}

QString AssetTrack::fourCharacterCode() const
{
    if (codecTag != 0) {
        // For "avc1" the tag is 0x31637661: the low byte 0x61 is 'a', then 'v', 'c' and '1'.
        const char code[4] = {char(codecTag & 0xff), char((codecTag >> 8) & 0xff),
                              char((codecTag >> 16) & 0xff), char((codecTag >> 24) & 0xff)};
        return QString::fromUtf8(code, 4).trimmed();
    }
    // The codes MP4 gives these codecs, for containers that name the codec by id alone.
    static const QHash<AVCodecID, QString> usual {
        {AV_CODEC_ID_H264, QStringLiteral("avc1")}, {AV_CODEC_ID_HEVC, QStringLiteral("hvc1")},
        {AV_CODEC_ID_VP8, QStringLiteral("vp08")},  {AV_CODEC_ID_VP9, QStringLiteral("vp09")},
        {AV_CODEC_ID_AV1, QStringLiteral("av01")},  {AV_CODEC_ID_MPEG4, QStringLiteral("mp4v")},
        {AV_CODEC_ID_MJPEG, QStringLiteral("jpeg")}};
    // The fallback argument is evaluated even when the table has the codec, so FFmpeg must be
    // loaded by now.
    return usual.value(codec, QString::fromUtf8(ffmpeg().avcodec_get_name(codec)));
}

Result<std::shared_ptr<const Asset>> Asset::open(const QString &path)
{
    if (const Result<void> loaded = loadFFmpeg(); !loaded)
        return fileError(QStringLiteral("open"), path, loaded.error());
    AVFormatContext *raw = nullptr;
    TRY(openInput(&raw, path));
    // Owns the context from here on, so each return below closes the file.
    const InputFormat input(raw);
    if (int code = ffmpeg().avformat_find_stream_info(input.get(), nullptr); code < 0)
        return fileError(QStringLiteral("read"), path, code);

    auto asset = std::make_shared<Asset>();
    asset->m_path = path;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (std::optional<AssetTrack> track = trackOf(input->streams[i])) {
            asset->m_duration = std::max(asset->m_duration, track->duration);
            asset->m_tracks.append(*track);
        }
    }
    // Reached when no track gave a length. The container counts in microseconds: 2500000 becomes
    // 2.5 seconds.
    if (asset->m_duration == MediaTime() && input->duration > 0)
        asset->m_duration = MediaTime::fromTimeBase(input->duration, AVRational {1, AV_TIME_BASE});
    return std::shared_ptr<const Asset>(std::move(asset));
}

std::optional<AssetTrack> Asset::firstTrack(TrackType type) const
{
    for (const AssetTrack &track : m_tracks) {
        if (track.type == type)
            return track;
    }
    return std::nullopt;
}

} // namespace av

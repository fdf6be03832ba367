/*
 * Chooses one decoded frame for an asked time and turns it into an upright image within the
 * bounds. imageAt() drives both halves: frameFor() tries the two frames already held, then seeks
 * if that pays, then decodes on through scan(); picture() scales, converts and turns what was
 * found. The pair m_current and m_next, with their flags and m_ended, carries the position from
 * one call to the next, and a successful seek empties it.
 */
#include "platform/av/reading/PosterFrameReader.h"

#include "model/Try.h"
#include "platform/av/pictures/ColorCoefficients.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

extern "C" {
#include <libavutil/opt.h>
}

namespace av {

namespace {

// Without an index, a time this far ahead is reached by seeking rather than by decoding on.
const MediaTime kForwardReach(3, 1);

// The upright size that fits `bounds`, keeping the aspect ratio and never enlarging.
QSize fitted(QSize upright, QSize bounds)
{
    // A 1920x1080 picture in bounds of 320x320 becomes 320x180, while one of 200x100 is returned
    // as it is.
    if (upright.width() <= bounds.width() && upright.height() <= bounds.height())
        return upright;
    // A very long, thin picture can round to a side of 0, so each side is raised to at least 1.
    return upright.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The display matrix without its move: the quarter turns and mirrorings it makes.
QTransform turnOf(const QTransform &display)
{
    // Without the translation, a display matrix that merely moves the picture passes the
    // isIdentity() test in picture().
    return QTransform(display.m11(), display.m12(), display.m21(), display.m22(), 0, 0);
}

// A scaler from the frame's YCbCr into opaque BGRA of `size`, or null. Its ranges are set before
// initialisation, as swscale does not redo the range conversion of high-bit-depth pictures when it
// is changed afterwards.
SwsContext *makeScaler(const AVFrame &frame, QSize size, int coefficients, bool fullRange)
{
    SwsContext *c = ffmpeg().sws_alloc_context();
    if (!c)
        return nullptr;
    ffmpeg().av_opt_set_int(c, "srcw", frame.width, 0);
    ffmpeg().av_opt_set_int(c, "srch", frame.height, 0);
    ffmpeg().av_opt_set_int(c, "src_format", frame.format, 0);
    ffmpeg().av_opt_set_int(c, "dstw", size.width(), 0);
    ffmpeg().av_opt_set_int(c, "dsth", size.height(), 0);
    ffmpeg().av_opt_set_int(c, "dst_format", AV_PIX_FMT_BGRA, 0);
    ffmpeg().av_opt_set_int(c, "sws_flags", SWS_BICUBIC, 0);
    ffmpeg().av_opt_set_int(c, "src_range", fullRange ? 1 : 0, 0);
    // The BGRA output is full range whatever the source is.
    ffmpeg().av_opt_set_int(c, "dst_range", 1, 0);
    if (ffmpeg().sws_init_context(c, nullptr, nullptr) < 0) {
        ffmpeg().sws_freeContext(c);
        return nullptr;
    }
    const int *table = ffmpeg().sws_getCoefficients(coefficients);
    // One matrix table serves both sides; 0, 1 << 16 and 1 << 16 are neutral brightness, contrast
    // and saturation in 16.16 fixed point.
    ffmpeg().sws_setColorspaceDetails(c, table, fullRange ? 1 : 0, table, 1, 0, 1 << 16, 1 << 16);
    return c;
}

} // namespace

PosterFrameReader::PosterFrameReader(TrackInput input, AssetTrack track, Options options)
    : m_input(std::move(input))
    , m_track(std::move(track))
    , m_options(options)
{
}

Result<std::unique_ptr<PosterFrameReader>>
PosterFrameReader::open(const Asset &asset, const AssetTrack &track, const Options &options)
{
    TRY_LET(TrackInput input,
            TrackInput::open(asset, track, {options.threads, TrackInput::DamagedPackets::skip}));
    std::unique_ptr<PosterFrameReader> reader(new PosterFrameReader(std::move(input), track, options));
    reader->m_current = makeFrame();
    reader->m_next = makeFrame();
    if (!reader->m_current || !reader->m_next)
        return fileError(QStringLiteral("decode"), asset.path(), AVERROR(ENOMEM));
    return reader;
}

Result<QImage> PosterFrameReader::imageAt(const MediaTime &time)
{
    // The frame is one of the two the reader holds, valid until the next search, so it is made
    // into an image at once.
    TRY_LET(const AVFrame *frame, frameFor(time));
    if (!frame)
        return fileError(QStringLiteral("decode"), m_input.path(), AVERROR_STREAM_NOT_FOUND);
    QImage image = picture(*frame);
    if (image.isNull())
        return fileError(QStringLiteral("convert a picture of"), m_input.path(), AVERROR(EINVAL));
    return image;
}

Result<const AVFrame *> PosterFrameReader::frameFor(const MediaTime &time)
{
    const MediaTime from = time - m_options.tolerance;
    const MediaTime to = time + m_options.tolerance;
    // With the default tolerance, a time of 2 s accepts a held frame from 1.88 s to 2.12 s.
    if (m_haveNext && m_input.timeOf(*m_next) >= from && m_input.timeOf(*m_next) <= to)
        return m_next.get();
    // The held frames are neighbours, so nothing lies between them: with frames at 1 s and 5 s,
    // the one at 1 s is still showing at 2 s.
    if (m_haveCurrent && m_haveNext && m_input.timeOf(*m_current) <= time && m_input.timeOf(*m_next) > to)
        return m_current.get();
    // The search runs up to `to` rather than `time`, so a keyframe slightly after the time can be
    // used directly.
    if (std::optional<MediaTime> target = seekTarget(to))
        TRY(seek(*target));
    Result<bool> found = scan(from, to);
    // A keyframe found without the index may show after the window: the keyframe a second earlier
    // then leads to the frames before it.
    if (found && !*found && !m_haveCurrent && m_haveNext && m_seeks > 0 && to > MediaTime()) {
        // For a time of 10 s and the default tolerance this seeks to 8.88 s. It is tried once; if
        // it also lands late, the fallbacks below answer.
        TRY(seek(from - MediaTime(1, 1)));
        found = scan(from, to);
    }
    if (!found)
        return found.error();
    if (*found)
        return m_next.get();
    // No frame lies in the window, so the last one before it is showing; failing that, the first
    // one after it is used.
    if (m_haveCurrent)
        return m_current.get();
    return m_haveNext ? m_next.get() : nullptr;
}

Result<bool> PosterFrameReader::scan(const MediaTime &from, const MediaTime &to)
{
    for (;;) {
        if (!m_haveNext) {
            if (m_ended)
                return false;
            // A false result marks the end of the track, and m_ended stops later scans from
            // decoding again until a seek clears it.
            TRY_LET(const bool decoded, m_input.decode(*m_next));
            m_haveNext = decoded;
            m_ended = !decoded;
            if (m_ended)
                return false;
        }
        // The first frame at or after `from` settles the answer. One past `to` stays in m_next,
        // ready for a later time.
        const MediaTime shown = m_input.timeOf(*m_next);
        if (shown >= from)
            return shown <= to;
        // The passed frame becomes m_current by a swap, so both allocations are reused; the older
        // frame is unreferenced before the next decode fills it.
        std::swap(m_current, m_next);
        ffmpeg().av_frame_unref(m_next.get());
        m_haveCurrent = true;
        m_haveNext = false;
    }
}

std::optional<MediaTime> PosterFrameReader::seekTarget(const MediaTime &to)
{
    const std::optional<MediaTime> keyframe = m_input.keyframeAtOrBefore(to);
    // With no frame held the position is unknown, so a seek is needed even without an index.
    if (!m_haveCurrent && !m_haveNext)
        return keyframe.value_or(to);
    const MediaTime position = m_input.timeOf(m_haveNext ? *m_next : *m_current);
    // The reader has already gone past the window, and decoding only moves forward.
    if (position > to)
        return keyframe.value_or(to);
    // From 4 s, a keyframe at 6 s is worth a seek, but one at 3 s would only repeat frames already
    // decoded.
    if (keyframe)
        return *keyframe > position ? keyframe : std::nullopt;
    return to - position > kForwardReach ? std::optional(to) : std::nullopt;
}

Result<void> PosterFrameReader::seek(const MediaTime &time)
{
    ++m_seeks;
    if (Result<void> sought = m_input.seek(time); !sought)
        return sought;
    // Frames from before the jump are no longer neighbours of what is decoded next. They are
    // dropped only once the seek has succeeded.
    ffmpeg().av_frame_unref(m_current.get());
    ffmpeg().av_frame_unref(m_next.get());
    m_haveCurrent = m_haveNext = m_ended = false;
    return {};
}

QImage PosterFrameReader::picture(const AVFrame &frame)
{
    const QTransform turn = turnOf(m_track.preferredTransform);
    const QSize stored(frame.width, frame.height);
    const QSize upright = turn.mapRect(QRect(QPoint(0, 0), stored)).size();
    const QSize size = fitted(upright, m_options.bounds);
    // A quarter turn has m11 at 0 and m12 at 1 or -1. Scaling comes before turning, so the target
    // is transposed: 1920x1080 stored is 1080x1920 upright, fits as 180x320, is scaled to 320x180
    // and then turned.
    const bool quarterTurn = std::abs(turn.m11()) < std::abs(turn.m12());
    const QSize target = quarterTurn ? size.transposed() : size;
    const QImage image = m_track.isHDR()
        ? m_hdr.convert(frame, m_track.transfer, DynamicRange::sdr)
              .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        : scaled(frame, target);
    if (image.isNull() || turn.isIdentity())
        return image;
    return image.transformed(turn);
}

// The picture scaled straight from its YCbCr into opaque BGRA of `size`.
QImage PosterFrameReader::scaled(const AVFrame &frame, QSize size)
{
    const int coefficients = coefficientsOf(frame);
    const bool fullRange = isFullRange(frame);
    // A scaler is built for exactly these seven values, so it is kept while they repeat and
    // rebuilt when one changes.
    const std::array<int, 7> key {frame.width,   frame.height, frame.format, size.width(),
                                  size.height(), coefficients, fullRange};
    if (!m_scaler || key != m_scalerKey) {
        m_scaler.reset(makeScaler(frame, size, coefficients, fullRange));
        m_scalerKey = key;
    }
    if (!m_scaler)
        return {};
    // swscale's vector code writes whole blocks past a row's end: padded rows and a spare row.
    QImage padded(FFALIGN(size.width(), 16), size.height() + 1, QImage::Format_ARGB32_Premultiplied);
    if (padded.isNull())
        return {};
    uint8_t *planes[] = {padded.bits()};
    const int strides[] = {int(padded.bytesPerLine())};
    // swscale returns the number of rows written; any other count than the full height is treated
    // as a failed conversion.
    if (ffmpeg().sws_scale(m_scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides)
        != size.height())
        return {};
    // The copy leaves out the padding columns and the spare row.
    return padded.copy(0, 0, size.width(), size.height());
}

} // namespace av

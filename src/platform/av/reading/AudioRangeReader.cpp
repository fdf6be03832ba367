/*
 * Decodes a track from the start of a range, cuts each frame to the range in source samples and
 * passes what remains through one resampler. `open` sets the limits and seeks; `next` then calls
 * `convertNextFrame` until the input is done, and `flush` once to check the length reached and
 * drain the resampler. Two counters tie the steps together: `m_position` follows the source in its
 * own sample rate, and `m_outputLeft` counts down the converted samples still owed and ends the
 * reading at zero.
 */
#include "platform/av/reading/AudioRangeReader.h"

#include "model/Try.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace av {

namespace {

// Sound that stops this much before the range's end counts as a truncated file, not as rounding.
constexpr double kEarlyEndTolerance = 0.5;

// The frame's own layout, or the default one of its channel count where the decoder named none.
int copyLayout(AVChannelLayout &layout, const AVChannelLayout &given)
{
    // An unspecified order carries a channel count but no speaker positions, so it is replaced by
    // the default layout for that count.
    if (given.order != AV_CHANNEL_ORDER_UNSPEC && given.nb_channels > 0)
        return ffmpeg().av_channel_layout_copy(&layout, &given);
    ffmpeg().av_channel_layout_default(&layout, given.nb_channels);
    return 0;
}

} // namespace

AudioRangeReader::AudioRangeReader(TrackInput input)
    : m_input(std::move(input))
{
}

Result<std::unique_ptr<AudioRangeReader>> AudioRangeReader::open(const Asset &asset, const AssetTrack &track,
                                                                 MediaTime start, MediaTime duration,
                                                                 AudioFormat format)
{
    TRY_LET(TrackInput input, TrackInput::open(asset, track, {}));
    std::unique_ptr<AudioRangeReader> reader(new AudioRangeReader(std::move(input)));
    reader->m_format = format;
    reader->m_start = start.seconds();
    reader->m_end = (start + duration).seconds();
    // A track may end before its file does (a movie whose sound stops early): only sound missing
    // from the track's own length counts as a truncated file. An unknown length checks nothing.
    reader->m_expectedEnd
        = track.duration > MediaTime() ? std::min(reader->m_end, track.duration.seconds()) : 0;
    // Counted at the output rate, unlike the cuts on the source's side: 2.5 s at 48000 Hz is
    // 120000 samples.
    reader->m_outputLeft = std::llround(duration.seconds() * format.sampleRate);
    reader->m_frame = makeFrame();
    if (!reader->m_frame)
        return fileError(QStringLiteral("decode"), asset.path(), AVERROR(ENOMEM));
    // Frames before the range are decoded and passed over, also where the file cannot seek.
    if (start > MediaTime())
        TRY(reader->m_input.seek(start));
    return reader;
}

// Built from a decoded frame rather than in `open`, because the source's layout, sample format and
// rate are taken from the frame itself.
Result<void> AudioRangeReader::makeResampler(const AVFrame &frame)
{
    AVChannelLayout input {};
    AVChannelLayout output {};
    ffmpeg().av_channel_layout_default(&output, m_format.channels);
    SwrContext *raw = nullptr;
    int code = copyLayout(input, frame.ch_layout);
    if (code >= 0) {
        code = ffmpeg().swr_alloc_set_opts2(&raw, &output, m_format.sampleFormat, m_format.sampleRate, &input,
                                            AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr);
    }
    // The member takes ownership before `code` is checked, so the context has an owner on the
    // failure paths too. The layouts can be released next, since the context holds its own copies.
    m_resampler.reset(raw);
    ffmpeg().av_channel_layout_uninit(&input);
    ffmpeg().av_channel_layout_uninit(&output);
    if (code >= 0)
        code = ffmpeg().swr_init(raw);
    if (code < 0)
        return fileError(QStringLiteral("convert the sound of"), m_input.path(), code);
    return {};
}

// `skip` and `count` are in source samples per channel. A null `frame` with a count of 0 drains
// what the resampler still buffers.
Result<Frame> AudioRangeReader::convert(const AVFrame *frame, int skip, int count)
{
    const uint8_t *planes[AV_NUM_DATA_POINTERS] = {};
    if (frame) {
        const auto format = AVSampleFormat(frame->format);
        const int bytes = ffmpeg().av_get_bytes_per_sample(format);
        const bool planar = ffmpeg().av_sample_fmt_is_planar(format);
        const int channels = frame->ch_layout.nb_channels;
        // Planar sound has one pointer per channel, interleaved sound a single one stepping over
        // all channels: skipping 100 samples of 16-bit stereo moves 400 bytes when interleaved,
        // 200 in each plane when planar.
        for (int plane = 0; plane < (planar ? std::min(channels, AV_NUM_DATA_POINTERS) : 1); ++plane)
            planes[plane] = frame->extended_data[plane] + qsizetype(skip) * bytes * (planar ? 1 : channels);
    }
    // The resampler's estimate is an upper bound that includes samples it has buffered; at least
    // one is requested even when it expects none.
    Result<Frame> made
        = makeSamples(m_format, std::max(ffmpeg().swr_get_out_samples(m_resampler.get(), count), 1));
    if (!made)
        return fileError(QStringLiteral("convert the sound of"), m_input.path(), made.error());
    Frame output = std::move(made).value();
    const int produced = ffmpeg().swr_convert(m_resampler.get(), output->data, output->nb_samples,
                                              frame ? planes : nullptr, count);
    if (produced < 0)
        return fileError(QStringLiteral("convert the sound of"), m_input.path(), produced);
    // Rate conversion can yield slightly more than the range's rounded length, so the surplus is
    // cut here and the total never exceeds what `open` computed.
    output->nb_samples = int(std::min<qint64>(produced, m_outputLeft));
    m_outputLeft -= output->nb_samples;
    return output;
}

// The part of the next decoded frame inside the range, converted; an empty Frame when that frame
// lies before the range or the input holds no more of it.
Result<Frame> AudioRangeReader::convertNextFrame()
{
    TRY_LET(const bool decoded, m_input.decode(*m_frame));
    // The end of the input and a frame without a usable rate are both treated as the end of the
    // sound.
    const int rate = decoded ? m_frame->sample_rate : 0;
    if (rate <= 0) {
        m_inputDone = true;
        return Frame();
    }
    m_inputRate = rate;
    if (!m_resampler)
        TRY(makeResampler(*m_frame));
    // A timestamp resets the position, in samples at the frame's rate: 90000 in a 1/90000 time
    // base at 48000 Hz is sample 48000. Without one, the frame follows on from the previous
    // frame's end, or starts at 0 if it is the first.
    if (m_frame->best_effort_timestamp != AV_NOPTS_VALUE)
        m_position = ffmpeg().av_rescale_q(m_frame->best_effort_timestamp, m_input.stream().time_base,
                                           AVRational {1, rate});
    else if (m_position < 0)
        m_position = 0;
    const qint64 frameStart = m_position;
    const qint64 frameEnd = frameStart + m_frame->nb_samples;
    m_position = frameEnd;
    // At 48000 Hz, a range from 1 s and a frame covering samples 47616 to 48640 give `first`
    // 48000: 384 samples are skipped and 640 kept.
    const qint64 first = std::max(frameStart, std::llround(m_start * rate));
    const qint64 last = std::min(frameEnd, std::llround(m_end * rate));
    // A frame that straddles the end does not finish the input; the next one, starting at or past
    // the end, does.
    if (frameStart >= std::llround(m_end * rate))
        m_inputDone = true;
    if (last <= first)
        return Frame();
    return convert(m_frame.get(), int(first - frameStart), int(last - first));
}

Result<Frame> AudioRangeReader::flush()
{
    // Set before anything can fail, so the loop in `next` cannot flush twice.
    m_flushed = true;
    // If no frame was decoded, the sound counts as having reached only the start of the range.
    const double reached = m_position < 0 || m_inputRate <= 0 ? m_start : double(m_position) / m_inputRate;
    // With an expected end of 9 s, sound stopping at 8.2 s is an error, while 8.7 s is within the
    // tolerance.
    if (reached < m_expectedEnd - kEarlyEndTolerance && m_outputLeft > 0) {
        return Error {QStringLiteral("Could not read %1: its sound ends at %2 s, before %3 s.")
                          .arg(QFileInfo(m_input.path()).fileName(), QString::number(reached, 'f', 2),
                               QString::number(m_expectedEnd, 'f', 2))};
    }
    if (!m_resampler)
        return Frame();
    return convert(nullptr, 0, 0);
}

Result<Frame> AudioRangeReader::next()
{
    // Ends when the owed samples are delivered, in which case the length check in `flush` is not
    // reached, or after the flush.
    while (m_outputLeft > 0 && !m_flushed) {
        Result<Frame> block = m_inputDone ? flush() : convertNextFrame();
        if (!block)
            return block;
        // Empty blocks, from frames before the range or a resampler still filling, are passed over
        // here, because the caller takes an empty Frame as the end.
        if (block.value() && block.value()->nb_samples > 0)
            return std::move(block).value();
    }
    return Frame();
}

} // namespace av

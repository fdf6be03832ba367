/*
 * Decodes one time range of an audio track and delivers it block by block in a requested format.
 * open() prepares a demuxer and decoder of its own and seeks to or before the start. next() then
 * pulls frames through decodeFrame(), trims them to the range in convertNextFrame() and resamples
 * them in convert(). When the input has passed the range or ended, flush() checks for missing
 * sound and empties the resampler. `m_position` counts input samples, while `m_outputLeft` counts
 * the output samples still owed.
 */
#include "AudioRangeReader.h"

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

// An unspecified layout names no speakers, so the default one for the channel count stands in. The
// result may own memory, so the caller must uninit it.
AVChannelLayout layoutOf(const AVChannelLayout &given, int channels)
{
    AVChannelLayout layout{};
    if (given.order != AV_CHANNEL_ORDER_UNSPEC && given.nb_channels > 0)
        av_channel_layout_copy(&layout, &given);
    else
        av_channel_layout_default(&layout, channels);
    return layout;
}

} // namespace

Result<std::unique_ptr<AudioRangeReader>> AudioRangeReader::open(const Asset &asset, const AssetTrack &track,
                                                                 MediaTime start, MediaTime duration,
                                                                 AudioFormat format)
{
    std::unique_ptr<AudioRangeReader> reader(new AudioRangeReader);
    reader->m_path = asset.path();
    reader->m_format = format;
    reader->m_start = start.seconds();
    reader->m_end = (start + duration).seconds();
    // A track may end before its file does (a movie whose sound stops early): only sound missing
    // from the track's own length counts as a truncated file. An unknown length checks nothing.
    reader->m_expectedEnd
        = track.duration > MediaTime() ? std::min(reader->m_end, track.duration.seconds()) : 0;
    // The output budget: 1.5 s at 48000 Hz allows 72000 samples in total, whatever the resampler
    // rounds to.
    reader->m_outputLeft = std::llround(duration.seconds() * format.sampleRate);

    AVFormatContext *raw = nullptr;
    const QByteArray path = asset.path().toUtf8();
    if (int code = avformat_open_input(&raw, path.constData(), nullptr, nullptr); code < 0)
        return fileError(QStringLiteral("open"), asset.path(), code);
    reader->m_input.reset(raw);
    if (int code = avformat_find_stream_info(raw, nullptr); code < 0)
        return fileError(QStringLiteral("read"), asset.path(), code);
    // The index comes from the asset's track, while this is a newly opened input, so it is checked
    // before use.
    if (track.streamIndex < 0 || unsigned(track.streamIndex) >= raw->nb_streams)
        return fileError(QStringLiteral("read"), asset.path(), AVERROR_STREAM_NOT_FOUND);
    reader->m_stream = raw->streams[track.streamIndex];

    const AVCodec *codec = avcodec_find_decoder(reader->m_stream->codecpar->codec_id);
    if (!codec)
        return fileError(QStringLiteral("decode"), asset.path(), AVERROR_DECODER_NOT_FOUND);
    reader->m_decoder.reset(avcodec_alloc_context3(codec));
    AVCodecContext *decoder = reader->m_decoder.get();
    if (int code = avcodec_parameters_to_context(decoder, reader->m_stream->codecpar); code < 0)
        return fileError(QStringLiteral("decode"), asset.path(), code);
    // Gives the decoder the unit of the packet timestamps, which the frames' own timestamps build
    // on.
    decoder->pkt_timebase = reader->m_stream->time_base;
    if (int code = avcodec_open2(decoder, codec, nullptr); code < 0)
        return fileError(QStringLiteral("decode"), asset.path(), code);

    // A failed seek only costs time: the frames before the range are decoded and dropped.
    if (start > MediaTime())
        av_seek_frame(raw, track.streamIndex, start.ticks(reader->m_stream->time_base), AVSEEK_FLAG_BACKWARD);
    reader->m_packet = makePacket();
    reader->m_frame = makeFrame();
    return reader;
}

// Fills `m_frame` with the next decoded frame and returns true, or returns false at the end.
// Packets are read only when the decoder asks for input, so it has room for each one sent.
Result<bool> AudioRangeReader::decodeFrame()
{
    while (true) {
        const int received = avcodec_receive_frame(m_decoder.get(), m_frame.get());
        if (received == 0)
            return true;
        if (received == AVERROR_EOF)
            return false;
        if (received != AVERROR(EAGAIN))
            return fileError(QStringLiteral("decode"), m_path, received);
        const int read = av_read_frame(m_input.get(), m_packet.get());
        if (read == AVERROR_EOF) {
            // A null packet starts draining: the loop goes on to receive the frames the decoder
            // still holds, until it reports EOF.
            avcodec_send_packet(m_decoder.get(), nullptr);
            continue;
        }
        if (read < 0)
            return fileError(QStringLiteral("read"), m_path, read);
        const bool ours = m_packet->stream_index == m_stream->index;
        const int sent = ours ? avcodec_send_packet(m_decoder.get(), m_packet.get()) : 0;
        // Every packet read has to be released, including those of other streams; the decoder
        // keeps its own reference to the data it needs.
        av_packet_unref(m_packet.get());
        if (sent < 0)
            return fileError(QStringLiteral("decode"), m_path, sent);
    }
}

// Built from the first decoded frame, which shows the format the decoder really delivers.
Result<void> AudioRangeReader::makeResampler(const AVFrame &frame)
{
    AVChannelLayout input = layoutOf(frame.ch_layout, frame.ch_layout.nb_channels);
    AVChannelLayout output{};
    av_channel_layout_default(&output, m_format.channels);
    SwrContext *raw = nullptr;
    int code = swr_alloc_set_opts2(&raw, &output, m_format.sampleFormat, m_format.sampleRate, &input,
                                   AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr);
    // Ownership is taken before the code is checked, so a failed setup is released as well.
    m_resampler.reset(raw);
    av_channel_layout_uninit(&input);
    av_channel_layout_uninit(&output);
    if (code >= 0)
        code = swr_init(raw);
    if (code < 0)
        return fileError(QStringLiteral("convert the sound of"), m_path, code);
    return {};
}

// `skip` and `count` are in input samples. A null frame with a count of 0 drains what the
// resampler still holds.
Result<Frame> AudioRangeReader::convert(const AVFrame *frame, int skip, int count)
{
    const uint8_t *planes[AV_NUM_DATA_POINTERS] = {};
    if (frame) {
        const auto format = AVSampleFormat(frame->format);
        const int bytes = av_get_bytes_per_sample(format);
        const bool planar = av_sample_fmt_is_planar(format);
        const int channels = frame->ch_layout.nb_channels;
        // Planar sound has one plane per channel, interleaved sound a single one. For 16-bit
        // stereo, skipping 100 samples moves each planar pointer by 200 bytes but the interleaved
        // one by 400.
        for (int plane = 0; plane < (planar ? std::min(channels, AV_NUM_DATA_POINTERS) : 1); ++plane)
            planes[plane] = frame->extended_data[plane] + qsizetype(skip) * bytes * (planar ? 1 : channels);
    }
    Frame output = makeFrame();
    output->format = m_format.sampleFormat;
    output->sample_rate = m_format.sampleRate;
    av_channel_layout_default(&output->ch_layout, m_format.channels);
    // The estimate is an upper bound that includes samples already held in the resampler. It is at
    // least 1 because a frame buffer cannot be allocated for zero samples.
    output->nb_samples = std::max(swr_get_out_samples(m_resampler.get(), count), 1);
    if (int code = av_frame_get_buffer(output.get(), 0); code < 0)
        return fileError(QStringLiteral("convert the sound of"), m_path, code);
    const int produced = swr_convert(m_resampler.get(), output->data, output->nb_samples,
                                     frame ? planes : nullptr, count);
    if (produced < 0)
        return fileError(QStringLiteral("convert the sound of"), m_path, produced);
    // With 300 samples left and 1024 produced, only 300 are handed on, so the total cannot exceed
    // the requested length.
    output->nb_samples = int(std::min<qint64>(produced, m_outputLeft));
    m_outputLeft -= output->nb_samples;
    return output;
}

// The part of the next decoded frame inside the range, converted; an empty Frame once the input
// holds no more of the range.
Result<Frame> AudioRangeReader::convertNextFrame()
{
    const Result<bool> decoded = decodeFrame();
    if (!decoded)
        return decoded.error();
    const int rate = *decoded ? m_frame->sample_rate : 0;
    // A frame without a usable rate is treated like the end of the input, since its position could
    // not be computed.
    if (rate <= 0) {
        m_inputDone = true;
        return Frame();
    }
    m_inputRate = rate;
    if (!m_resampler) {
        if (Result<void> made = makeResampler(*m_frame); !made)
            return made.error();
    }
    // The timestamp is converted to samples at the frame's rate. A frame without one continues
    // where the previous frame ended, or starts at 0 when no position is known yet.
    if (m_frame->best_effort_timestamp != AV_NOPTS_VALUE)
        m_position = av_rescale_q(m_frame->best_effort_timestamp, m_stream->time_base, AVRational{1, rate});
    else if (m_position < 0)
        m_position = 0;
    const qint64 frameStart = m_position;
    const qint64 frameEnd = frameStart + m_frame->nb_samples;
    m_position = frameEnd;
    // For a start of 1 s at 44100 Hz, a frame covering 44032 to 45056 gives `first` 44100, so 68
    // samples are skipped and 956 kept. An earlier frame, left over from the seek, gives `last`
    // below `first`.
    const qint64 first = std::max(frameStart, std::llround(m_start * rate));
    const qint64 last = std::min(frameEnd, std::llround(m_end * rate));
    // Only a frame that starts at or past the end finishes the input; one that merely crosses it
    // is trimmed, and one more frame is decoded.
    if (frameStart >= std::llround(m_end * rate))
        m_inputDone = true;
    // A frame with no samples tells next() to carry on with the following one.
    if (last <= first)
        return makeFrame();
    return convert(m_frame.get(), int(first - frameStart), int(last - first));
}

Result<Frame> AudioRangeReader::flush()
{
    // Set before the check, so that after an error the next call to next() returns the end instead
    // of failing again.
    m_flushed = true;
    const double reached = m_position < 0 || m_inputRate <= 0 ? m_start : double(m_position) / m_inputRate;
    // If sound is expected up to 10 s, an end at 9.6 s passes and one at 9.4 s is an error. An
    // expected end of 0 cannot trigger it.
    if (reached < m_expectedEnd - kEarlyEndTolerance && m_outputLeft > 0) {
        return Error{QStringLiteral("Could not read %1: its sound ends at %2 s, before %3 s.")
                         .arg(QFileInfo(m_path).fileName(), QString::number(reached, 'f', 2),
                              QString::number(m_expectedEnd, 'f', 2))};
    }
    // Without a resampler no frame was decoded, so there is nothing to drain.
    if (!m_resampler)
        return Frame();
    // Rate conversion holds back some samples, and without this call the range would lose its
    // tail.
    return convert(nullptr, 0, 0);
}

Result<Frame> AudioRangeReader::next()
{
    // Blocks without samples are passed over, so an empty Frame from here means the end. Once the
    // budget is used up the loop stops without flushing, because the rest would be cut anyway.
    while (m_outputLeft > 0 && !m_flushed) {
        Result<Frame> block = m_inputDone ? flush() : convertNextFrame();
        if (!block)
            return block;
        if (block.value() && block.value()->nb_samples > 0)
            return std::move(block).value();
    }
    return Frame();
}

} // namespace av

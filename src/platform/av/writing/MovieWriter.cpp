/*
 * Encodes pictures and sound and interleaves them into one MP4 file, or into an audio-only file
 * when no video is set. create() opens the encoders and their streams before the header is
 * written. Pictures then pass through pictureFor() and appendVideo(), sound through encodeAudio()
 * and writeAudio(), or appendAudio() for both steps. Both kinds end in encode() and write(), which
 * share the muxer, and a fifo gathers samples until an encoder frame is full. finish() comes last,
 * since it drains the encoders.
 */
#include "platform/av/writing/MovieWriter.h"

#include "model/Try.h"
#include "platform/av/pictures/PictureConversion.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace av {

namespace {

// Row alignment of the pictures handed to the video encoder, enough for its vector code.
constexpr int kPictureAlignment = 64;

AVRational rational(const MediaTime &time)
{
    AVRational value {int(time.value()), time.timescale()};
    // A frame duration of 20/600 s becomes 1/30, whose inverse gives a frame rate of 30.
    ffmpeg().av_reduce(&value.num, &value.den, value.num, value.den, INT_MAX);
    return value;
}

// These tags convert nothing; they tell a player how to read the values. The pictures must already
// be in limited range, in BT.2020 with the HLG curve for HDR and in BT.709 otherwise.
void tagColour(AVCodecContext *encoder, bool hdr)
{
    encoder->color_range = AVCOL_RANGE_MPEG;
    encoder->color_primaries = hdr ? AVCOL_PRI_BT2020 : AVCOL_PRI_BT709;
    encoder->color_trc = hdr ? AVCOL_TRC_ARIB_STD_B67 : AVCOL_TRC_BT709;
    encoder->colorspace = hdr ? AVCOL_SPC_BT2020_NCL : AVCOL_SPC_BT709;
}

} // namespace

Error MovieWriter::failure(const char *action, int code) const
{
    return fileError(QString::fromLatin1(action), m_settings.path, code);
}

MovieWriter::~MovieWriter() = default;

Result<std::unique_ptr<MovieWriter>> MovieWriter::create(const MovieSettings &settings)
{
    if (const Result<void> loaded = loadFFmpeg(); !loaded)
        return fileError(QStringLiteral("create"), settings.path, loaded.error());
    std::unique_ptr<MovieWriter> writer(new MovieWriter);
    // The settings are stored first because failure() takes the path for its message from them.
    writer->m_settings = settings;
    const QByteArray path = settings.path.toUtf8();
    AVFormatContext *raw = nullptr;
    // "ipod" is FFmpeg's name for its M4A muxer.
    const char *container = settings.video ? "mp4" : "ipod";
    if (int code = ffmpeg().avformat_alloc_output_context2(&raw, nullptr, container, path.constData());
        code < 0)
        return writer->failure("create", code);
    writer->m_output.reset(raw);
    // Both streams must exist before the header is written, as it describes their codecs.
    if (settings.video)
        TRY(writer->openVideo(*settings.video));
    if (settings.audio)
        TRY(writer->openAudio(*settings.audio));
    if (int code = ffmpeg().avio_open(&raw->pb, path.constData(), AVIO_FLAG_WRITE); code < 0)
        return writer->failure("create", code);
    AVDictionary *options = nullptr;
    // With faststart the index is moved to the front when the trailer is written, so playback can
    // begin before the whole file has arrived.
    int code = ffmpeg().av_dict_set(&options, "movflags", "+faststart", 0);
    if (code >= 0)
        code = ffmpeg().avformat_write_header(raw, &options);
    // avformat_write_header() leaves the options it did not use in the dictionary, so it is freed
    // on success and failure alike.
    ffmpeg().av_dict_free(&options);
    if (code < 0)
        return writer->failure("write", code);
    return writer;
}

Result<void> MovieWriter::openVideo(const MovieVideoSettings &video)
{
    const AVCodec *codec = ffmpeg().avcodec_find_encoder_by_name(video.hdr ? "libx265" : "libx264");
    if (!codec)
        return failure("encode", AVERROR_ENCODER_NOT_FOUND);
    m_videoEncoder.reset(ffmpeg().avcodec_alloc_context3(codec));
    if (!m_videoEncoder)
        return failure("encode", AVERROR(ENOMEM));
    AVCodecContext *encoder = m_videoEncoder.get();
    encoder->width = video.size.width();
    encoder->height = video.size.height();
    encoder->pix_fmt = video.hdr ? AV_PIX_FMT_YUV420P10LE : AV_PIX_FMT_YUV420P;
    // One tick is one picture, so a picture's index serves as its timestamp.
    encoder->time_base = rational(video.frameDuration);
    encoder->framerate = av_inv_q(encoder->time_base);
    // Zero lets the encoder choose the number of threads.
    encoder->thread_count = 0;
    tagColour(encoder, video.hdr);
    // MP4 keeps the codec's parameter sets in its header instead of in the stream. The encoder has
    // to know this before it is opened.
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ffmpeg().av_opt_set(encoder->priv_data, "preset", video.preset.toLatin1().constData(), 0);
    ffmpeg().av_opt_set_int(encoder->priv_data, "crf", video.crf, 0);
    if (video.hdr) {
        encoder->profile = FF_PROFILE_HEVC_MAIN_10;
        // The hvc1 tag says that the parameter sets are in the sample description, the form
        // Apple's players expect.
        encoder->codec_tag = MKTAG('h', 'v', 'c', '1');
        // x265 writes a colour description into its own bitstream; these names match tagColour(),
        // so stream and container agree.
        ffmpeg().av_opt_set(encoder->priv_data, "x265-params",
                            "log-level=error:colorprim=bt2020:transfer=arib-std-b67:colormatrix=bt2020nc", 0);
    }
    if (int code = ffmpeg().avcodec_open2(encoder, codec, nullptr); code < 0)
        return failure("encode", code);
    m_videoStream = ffmpeg().avformat_new_stream(m_output.get(), nullptr);
    if (!m_videoStream)
        return failure("create", AVERROR(ENOMEM));
    // This is only a wish: the muxer may choose another time base when it writes the header, which
    // is why write() rescales.
    m_videoStream->time_base = encoder->time_base;
    m_videoStream->avg_frame_rate = encoder->framerate;
    // Copied after the encoder is opened, when its global headers exist.
    if (int code = ffmpeg().avcodec_parameters_from_context(m_videoStream->codecpar, encoder); code < 0)
        return failure("create", code);
    if (video.hdr)
        m_videoStream->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    // The size counts padded rows. pictureFor() must lay out its planes with the same alignment,
    // or they would not fit the buffer.
    const int pictureSize = ffmpeg().av_image_get_buffer_size(encoder->pix_fmt, encoder->width,
                                                              encoder->height, kPictureAlignment);
    if (pictureSize < 0)
        return failure("encode", pictureSize);
    m_pictureBuffers.reset(ffmpeg().av_buffer_pool_init(pictureSize, ffmpeg().av_buffer_alloc));
    if (!m_pictureBuffers)
        return failure("encode", AVERROR(ENOMEM));
    return {};
}

Result<void> MovieWriter::openAudio(const MovieAudioSettings &audio)
{
    const AVCodec *codec = ffmpeg().avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return failure("encode", AVERROR_ENCODER_NOT_FOUND);
    m_audioEncoder.reset(ffmpeg().avcodec_alloc_context3(codec));
    if (!m_audioEncoder)
        return failure("encode", AVERROR(ENOMEM));
    AVCodecContext *encoder = m_audioEncoder.get();
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = audio.sampleRate;
    ffmpeg().av_channel_layout_default(&encoder->ch_layout, audio.channels);
    encoder->bit_rate = audio.bitRate;
    // One tick is one sample, the unit m_nextAudioPts counts in.
    encoder->time_base = AVRational {1, audio.sampleRate};
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int code = ffmpeg().avcodec_open2(encoder, codec, nullptr); code < 0)
        return failure("encode", code);
    m_audioStream = ffmpeg().avformat_new_stream(m_output.get(), nullptr);
    if (!m_audioStream)
        return failure("create", AVERROR(ENOMEM));
    m_audioStream->time_base = encoder->time_base;
    if (int code = ffmpeg().avcodec_parameters_from_context(m_audioStream->codecpar, encoder); code < 0)
        return failure("create", code);
    // The encoder sets frame_size when it opens, so the fifo comes after that. This is just its
    // first capacity: it grows when more is written.
    m_fifo.reset(ffmpeg().av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, audio.channels, encoder->frame_size));
    if (!m_fifo)
        return failure("encode", AVERROR(ENOMEM));
    return {};
}

Result<MovieWriter::Picture> MovieWriter::pictureFor(const OutputFrame &frame) const
{
    if (!m_videoEncoder)
        return failure("encode", AVERROR(EINVAL));
    const AVCodecContext &encoder = *m_videoEncoder;
    const bool sdr = encoder.pix_fmt == AV_PIX_FMT_YUV420P;
    // A picture of another size is refused, not scaled. HDR needs ready-made planes, since the
    // image path below makes only 8-bit 4:2:0.
    if (frame.size() != QSize(encoder.width, encoder.height) || (!sdr && !frame.planes()))
        return failure("encode", AVERROR(EINVAL));
    if (frame.planes())
        return planesOf(frame);
    Picture picture(ffmpeg().av_frame_alloc(), [](AVFrame *unused) { ffmpeg().av_frame_free(&unused); });
    if (!picture)
        return failure("encode", AVERROR(ENOMEM));
    picture->format = encoder.pix_fmt;
    picture->width = encoder.width;
    picture->height = encoder.height;
    // The buffer returns to the pool when the last reference to it goes, so a long export reuses a
    // few buffers instead of allocating one per picture.
    picture->buf[0] = ffmpeg().av_buffer_pool_get(m_pictureBuffers.get());
    if (!picture->buf[0])
        return failure("encode", AVERROR(ENOMEM));
    // This only points the planes into the buffer; buf[0] is what keeps the memory alive.
    if (int code
        = ffmpeg().av_image_fill_arrays(picture->data, picture->linesize, picture->buf[0]->data,
                                        encoder.pix_fmt, encoder.width, encoder.height, kPictureAlignment);
        code < 0)
        return failure("encode", code);
    bgraToYuv420(frame.image(), *picture);
    return picture;
}

// The encoder copies each picture into frames of its own, so the planes need no copy of ours: the
// picture references their buffers and holds the frame out of its pool.
Result<MovieWriter::Picture> MovieWriter::planesOf(const OutputFrame &frame) const
{
    if (frame.planes()->format != m_videoEncoder->pix_fmt)
        return failure("encode", AVERROR(EINVAL));
    AVFrame *planes = ffmpeg().av_frame_clone(frame.planes());
    if (!planes)
        return failure("encode", AVERROR(ENOMEM));
    // `held` is never read: it sits in the deleter so that the frame lives as long as the picture
    // made from it.
    return Picture(planes, [held = frame](AVFrame *done) { ffmpeg().av_frame_free(&done); });
}

Result<void> MovieWriter::appendVideo(Picture picture, qint64 index)
{
    if (!m_videoEncoder || !picture)
        return failure("encode", AVERROR(EINVAL));
    // With a frame duration of 1/30 s, index 90 is shown at 3 s.
    picture->pts = index;
    return encodeVideo(picture.get());
}

// A null picture puts the encoder into draining, and the packets it was still holding back come
// out.
Result<void> MovieWriter::encodeVideo(const AVFrame *picture)
{
    std::vector<Packet> packets;
    if (Result<void> encoded = encode(m_videoEncoder.get(), picture, packets); !encoded)
        return encoded;
    return write(m_videoEncoder.get(), m_videoStream, std::move(packets));
}

AudioFormat MovieWriter::audioFormat() const
{
    if (!m_audioEncoder)
        return {0, 0, AV_SAMPLE_FMT_FLTP};
    return {m_audioEncoder->sample_rate, m_audioEncoder->ch_layout.nb_channels, AV_SAMPLE_FMT_FLTP};
}

// The two steps can also be called apart: encodeAudio() uses the fifo and the encoder, while the
// muxer is touched only by writeAudio().
Result<void> MovieWriter::appendAudio(const AVFrame &samples)
{
    TRY_LET(SoundPackets encoded, encodeAudio(samples));
    return writeAudio(std::move(encoded));
}

Result<MovieWriter::SoundPackets> MovieWriter::encodeAudio(const AVFrame &samples)
{
    if (!m_audioEncoder)
        return failure("encode", AVERROR(EINVAL));
    SoundPackets ready;
    if (samples.nb_samples <= 0)
        return ready;
    const int written = ffmpeg().av_audio_fifo_write(
        m_fifo.get(), reinterpret_cast<void **>(samples.extended_data), samples.nb_samples);
    if (written < 0)
        return failure("write", written);
    // With encoder frames of 1024 samples and blocks of 1500, the first block yields one frame and
    // leaves 476 samples, the second leaves 952, and the third yields two frames and leaves 404.
    while (ffmpeg().av_audio_fifo_size(m_fifo.get()) >= m_audioEncoder->frame_size)
        TRY(encodeBufferedAudio(m_audioEncoder->frame_size, ready));
    return ready;
}

Result<void> MovieWriter::writeAudio(SoundPackets packets)
{
    if (!m_audioEncoder)
        return failure("write", AVERROR(EINVAL));
    return write(m_audioEncoder.get(), m_audioStream, std::move(packets));
}

Result<void> MovieWriter::encodeBufferedAudio(int samples, SoundPackets &ready)
{
    Result<Frame> made = makeSamples(audioFormat(), samples);
    if (!made)
        return fileError(QStringLiteral("encode"), m_settings.path, made.error());
    Frame frame = std::move(made).value();
    const int read
        = ffmpeg().av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void **>(frame->data), samples);
    if (read < 0)
        return failure("encode", read);
    frame->nb_samples = read;
    // Timestamps come from the count of samples read so far, so the sound is continuous whatever
    // the sizes of the blocks that came in.
    frame->pts = m_nextAudioPts;
    m_nextAudioPts += read;
    return encode(m_audioEncoder.get(), frame.get(), ready);
}

Result<void> MovieWriter::encode(AVCodecContext *encoder, const AVFrame *frame, std::vector<Packet> &ready)
{
    // Each frame sent is followed by taking every packet that is ready, so the encoder has room
    // for the next one. After a null frame it accepts no more.
    if (int code = ffmpeg().avcodec_send_frame(encoder, frame); code < 0)
        return failure("encode", code);
    for (;;) {
        Packet packet = makePacket();
        if (!packet)
            return failure("encode", AVERROR(ENOMEM));
        const int code = ffmpeg().avcodec_receive_packet(encoder, packet.get());
        // EAGAIN means the encoder wants more input and EOF that it is fully drained; both end the
        // loop normally.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return {};
        if (code < 0)
            return failure("encode", code);
        ready.push_back(std::move(packet));
    }
}

Result<void> MovieWriter::write(AVCodecContext *encoder, AVStream *stream, std::vector<Packet> packets)
{
    for (Packet &packet : packets) {
        // Constant frame rate: every picture lasts one frame interval, the last one included.
        if (encoder == m_videoEncoder.get())
            packet->duration = 1;
        packet->stream_index = stream->index;
        // Timestamps and duration go from encoder ticks to stream ticks: with bases of 1/30 and
        // 1/15360, picture 3 moves to 1536. The duration must therefore be set before this.
        ffmpeg().av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
        // The muxer takes over the packet's data and may hold it back until the other stream has
        // caught up, so that packets reach the file in time order.
        if (int written = ffmpeg().av_interleaved_write_frame(m_output.get(), packet.get()); written < 0)
            return failure("write", written);
    }
    return {};
}

// Encodes what the fifo holds, shorter than an encoder frame, and the encoder's delayed packets.
Result<void> MovieWriter::drainAudio()
{
    SoundPackets last;
    // Only the last frame may be shorter than frame_size, so the remainder is encoded here and not
    // earlier. An empty fifo skips this step.
    if (const int left = ffmpeg().av_audio_fifo_size(m_fifo.get()); left > 0) {
        if (Result<void> encoded = encodeBufferedAudio(left, last); !encoded)
            return encoded;
    }
    if (Result<void> encoded = encode(m_audioEncoder.get(), nullptr, last); !encoded)
        return encoded;
    return writeAudio(std::move(last));
}

// The order matters: the encoders give up their delayed packets first, then the trailer records
// them all, and the file is closed last.
Result<void> MovieWriter::finish()
{
    if (m_videoEncoder) {
        if (Result<void> drained = encodeVideo(nullptr); !drained)
            return drained;
    }
    if (m_audioEncoder) {
        if (Result<void> drained = drainAudio(); !drained)
            return drained;
    }
    if (int code = ffmpeg().av_write_trailer(m_output.get()); code < 0)
        return failure("write", code);
    // Write errors stay in the I/O context, so a failure during the trailer is caught even when
    // the muxer reported success.
    if (m_output->pb && m_output->pb->error < 0)
        return failure("write", m_output->pb->error);
    // Closing flushes what is still buffered, so it can fail too.
    if (int code = ffmpeg().avio_closep(&m_output->pb); code < 0)
        return failure("write", code);
    return {};
}

} // namespace av

/*
 * Puts FFmpeg's allocations into owning handles and turns its error codes into messages fit to
 * show.
 */
#include "FFmpeg.h"

#include <QFileInfo>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace av {

void OutputFormatDeleter::operator()(AVFormatContext *context) const
{
    // Formats flagged AVFMT_NOFILE do their own I/O and have no file to close here. Closing comes
    // first, since the context that holds `pb` is freed next.
    if (context->pb && !(context->oformat->flags & AVFMT_NOFILE))
        avio_closep(&context->pb);
    avformat_free_context(context);
}

void quietenLog()
{
    // The static's initialiser runs once, even with several threads calling, so a log level set
    // later is not overwritten.
    static const bool once = [] {
        av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    Q_UNUSED(once);
}

Frame makeFrame()
{
    return Frame(av_frame_alloc());
}

Packet makePacket()
{
    return Packet(av_packet_alloc());
}

Result<Frame> makeSamples(const AudioFormat &format, int count)
{
    Frame frame = makeFrame();
    if (!frame)
        return Error {errorText(AVERROR(ENOMEM))};
    // Format, layout and sample count must be set before av_frame_get_buffer, which works out the
    // buffer sizes from them.
    frame->format = format.sampleFormat;
    frame->sample_rate = format.sampleRate;
    av_channel_layout_default(&frame->ch_layout, format.channels);
    frame->nb_samples = count;
    if (int code = av_frame_get_buffer(frame.get(), 0); code < 0)
        return Error {errorText(code)};
    return frame;
}

QString errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

Error fileError(const QString &action, const QString &path, int code)
{
    return fileError(action, path, Error {errorText(code)});
}

// Only the file name is shown, not its folder: "Could not open clip.mov: reason."
Error fileError(const QString &action, const QString &path, const Error &reason)
{
    return Error {
        QStringLiteral("Could not %1 %2: %3.").arg(action, QFileInfo(path).fileName(), reason.message)};
}

} // namespace av

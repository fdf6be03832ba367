#include "platform/av/libraries/FFmpeg.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/RegularFile.h"

#include <QFileInfo>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace av {

namespace {

// The system's codes are its errno values negated, which end at -4095; FFmpeg's own codes are tags
// of four letters, far below them.
bool isSystemCode(int code)
{
    return code > -4096;
}

// Which file failed, and what a person can do about it, for one of FFmpeg's own codes.
QString actionable(const QString &action, const QString &name, int code)
{
    if (action == u"create" || action == u"encode")
        return QStringLiteral("Could not %1 %2. Try another resolution or frame rate.").arg(action, name);
    if (action == u"write")
        return QStringLiteral("Could not write %1. Try again in another folder.").arg(name);
    if (action == u"open" || action == u"read" || code == AVERROR_DECODER_NOT_FOUND)
        return QStringLiteral("%1 is not a supported video, image, or audio file.").arg(name);
    return QStringLiteral("Could not %1 %2: the file may be damaged. Replace it with a copy that plays.")
        .arg(action, name);
}

} // namespace

void OutputFormatDeleter::operator()(AVFormatContext *context) const
{
    if (context->pb && !(context->oformat->flags & AVFMT_NOFILE))
        ffmpeg().avio_closep(&context->pb);
    ffmpeg().avformat_free_context(context);
}

Frame makeFrame()
{
    return Frame(ffmpeg().av_frame_alloc());
}

Packet makePacket()
{
    return Packet(ffmpeg().av_packet_alloc());
}

Result<Frame> makeSamples(const AudioFormat &format, int count)
{
    Frame frame = makeFrame();
    if (!frame)
        return Error {errorText(AVERROR(ENOMEM))};
    frame->format = format.sampleFormat;
    frame->sample_rate = format.sampleRate;
    ffmpeg().av_channel_layout_default(&frame->ch_layout, format.channels);
    frame->nb_samples = count;
    if (int code = ffmpeg().av_frame_get_buffer(frame.get(), 0); code < 0)
        return Error {errorText(code)};
    return frame;
}

Result<void> openInput(AVFormatContext **context, const QString &path)
{
    QByteArray name = path.toUtf8();
    std::unique_ptr<FileDescriptor> held;
    if (path.startsWith(u'/')) {
        Result<std::unique_ptr<FileDescriptor>, int> file = RegularFile::open(path);
        if (!file)
            return fileError(QStringLiteral("open"), path, Error {RegularFile::reason(file.error())});
        held = std::move(file).value();
        // FFmpeg opens a descriptor of its own through the held one: the checked file, whatever its
        // name points at by now.
        name = RegularFile::heldPath(*held);
    }
    if (int code = ffmpeg().avformat_open_input(context, name.constData(), nullptr, nullptr); code < 0)
        return fileError(QStringLiteral("open"), path, code);
    return {};
}

QString errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ffmpeg().av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

Error fileError(const QString &action, const QString &path, int code)
{
    if (isSystemCode(code))
        return fileError(action, path, Error {errorText(code)});
    return Error {actionable(action, QFileInfo(path).fileName(), code), errorText(code) + u'.'};
}

Error fileError(const QString &action, const QString &path, const Error &reason)
{
    return Error {
        QStringLiteral("Could not %1 %2: %3.").arg(action, QFileInfo(path).fileName(), reason.message)};
}

} // namespace av

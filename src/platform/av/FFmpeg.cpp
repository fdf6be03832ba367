#include "FFmpeg.h"

#include <QFileInfo>

namespace av {

void OutputFormatDeleter::operator()(AVFormatContext *context) const
{
    if (context->pb && !(context->oformat->flags & AVFMT_NOFILE))
        avio_closep(&context->pb);
    avformat_free_context(context);
}

void quietenLog()
{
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

QString errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

Error fileError(const QString &action, const QString &path, int code)
{
    return Error{
        QStringLiteral("Could not %1 %2: %3.").arg(action, QFileInfo(path).fileName(), errorText(code))};
}

} // namespace av

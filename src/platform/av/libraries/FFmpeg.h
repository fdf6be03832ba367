#pragma once

// Every FFmpeg object we hold lives in a unique_ptr with its free function as deleter, and every
// FFmpeg error code becomes an `Error` at this boundary. Nothing outside src/platform/av frees an
// FFmpeg object by hand. FFmpeg's functions are called through the table of FFmpegLibraries.h.

#include "model/Result.h"
#include "platform/av/libraries/AudioFormat.h"
#include "platform/av/libraries/FFmpegLibraries.h"

#include <QString>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace av {

struct InputFormatDeleter
{
    void operator()(AVFormatContext *context) const { ffmpeg().avformat_close_input(&context); }
};
// An output context owns its I/O context too: closed (flushing it) before the context is freed.
struct OutputFormatDeleter
{
    void operator()(AVFormatContext *context) const;
};
struct CodecContextDeleter
{
    void operator()(AVCodecContext *context) const { ffmpeg().avcodec_free_context(&context); }
};
struct FrameDeleter
{
    void operator()(AVFrame *frame) const { ffmpeg().av_frame_free(&frame); }
};
struct PacketDeleter
{
    void operator()(AVPacket *packet) const { ffmpeg().av_packet_free(&packet); }
};
struct ScalerDeleter
{
    void operator()(SwsContext *context) const { ffmpeg().sws_freeContext(context); }
};
struct ResamplerDeleter
{
    void operator()(SwrContext *context) const { ffmpeg().swr_free(&context); }
};

using InputFormat = std::unique_ptr<AVFormatContext, InputFormatDeleter>;
using OutputFormat = std::unique_ptr<AVFormatContext, OutputFormatDeleter>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using Frame = std::unique_ptr<AVFrame, FrameDeleter>;
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;
using Scaler = std::unique_ptr<SwsContext, ScalerDeleter>;
using Resampler = std::unique_ptr<SwrContext, ResamplerDeleter>;

// An empty frame or packet; null only when memory ran out, which the caller reports as
// AVERROR(ENOMEM) in its own sentence.
Frame makeFrame();
Packet makePacket();
// A frame of `count` samples in `format` (the default channel layout of its channel count) with
// its buffers; an error carrying FFmpeg's message when they cannot be made.
Result<Frame> makeSamples(const AudioFormat &format, int count);

// Opens `path` for demuxing. A local path (absolute) opens as a regular file only: a pipe or device
// in its place is refused at once ("it is not a regular file") instead of holding the caller's thread
// until something writes to it. A URL goes to FFmpeg as it is. A failure is fileError()'s for "open".
Result<void> openInput(AVFormatContext **context, const QString &path);

// FFmpeg's message for an error code ("Invalid data found when processing input").
QString errorText(int code);
// The error for a failed step on a file. The system's codes (a file missing, a disk full) read
// "Could not <action> <file name>: <the system's words>." FFmpeg's own (data it cannot parse, a
// codec it lacks) are words a person cannot act on: the message names the file and what they can
// do, and FFmpeg's words are its detail.
Error fileError(const QString &action, const QString &path, int code);
// "Could not <action> <file name>: <reason>." for a reason worded by this layer.
Error fileError(const QString &action, const QString &path, const Error &reason);

} // namespace av

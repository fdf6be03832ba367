#pragma once

// FFmpeg's libraries are not linked into the program: they and the libraries they pull in were most
// of the editor's start, and a window needs none of them. They are loaded with dlopen on first use,
// and every FFmpeg function this layer calls is a pointer in one table, ffmpeg(), filled with dlsym.
// A call that bypasses the table does not link. Types, macros and inline functions still come from
// FFmpeg's headers, and the libraries loaded are the ones those headers describe: each soname
// carries its header's major version (libavcodec.so.59 for LIBAVCODEC_VERSION_MAJOR 59), the number
// FFmpeg changes whenever its interface breaks.
//
// Threads: any. The first use loads; another thread's use meanwhile waits for it. Failure: the
// entry points (opening an asset, a track or a writer) call loadFFmpeg() first and return its error
// in their own sentence; ffmpeg() used without that check ends the program with the same reason
// rather than call through a null pointer.

#include "model/Result.h"

#include <QByteArray>

#include <array>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace av {

enum class FFmpegLibrary { avutil, avcodec, avformat, swscale, swresample, count };

// Every FFmpeg function the layer calls, with the library that exports it.
#define VISTREL_FFMPEG_FUNCTIONS(X)                                                                          \
    X(avutil, av_audio_fifo_alloc)                                                                           \
    X(avutil, av_audio_fifo_free)                                                                            \
    X(avutil, av_audio_fifo_read)                                                                            \
    X(avutil, av_audio_fifo_size)                                                                            \
    X(avutil, av_audio_fifo_write)                                                                           \
    X(avutil, av_buffer_alloc)                                                                               \
    X(avutil, av_buffer_pool_get)                                                                            \
    X(avutil, av_buffer_pool_init)                                                                           \
    X(avutil, av_buffer_pool_uninit)                                                                         \
    X(avutil, av_channel_layout_copy)                                                                        \
    X(avutil, av_channel_layout_default)                                                                     \
    X(avutil, av_channel_layout_uninit)                                                                      \
    X(avutil, av_dict_free)                                                                                  \
    X(avutil, av_dict_set)                                                                                   \
    X(avutil, av_frame_alloc)                                                                                \
    X(avutil, av_frame_clone)                                                                                \
    X(avutil, av_frame_free)                                                                                 \
    X(avutil, av_frame_get_buffer)                                                                           \
    X(avutil, av_frame_is_writable)                                                                          \
    X(avutil, av_frame_make_writable)                                                                        \
    X(avutil, av_frame_unref)                                                                                \
    X(avutil, av_free)                                                                                       \
    X(avutil, av_get_bytes_per_sample)                                                                       \
    X(avutil, av_image_copy)                                                                                 \
    X(avutil, av_image_fill_arrays)                                                                          \
    X(avutil, av_image_get_buffer_size)                                                                      \
    X(avutil, av_log_set_level)                                                                              \
    X(avutil, av_malloc)                                                                                     \
    X(avutil, av_opt_set)                                                                                    \
    X(avutil, av_opt_set_int)                                                                                \
    X(avutil, av_pix_fmt_desc_get)                                                                           \
    X(avutil, av_reduce)                                                                                     \
    X(avutil, av_rescale_q)                                                                                  \
    X(avutil, av_rescale_q_rnd)                                                                              \
    X(avutil, av_sample_fmt_is_planar)                                                                       \
    X(avutil, av_strerror)                                                                                   \
    X(avcodec, av_get_bits_per_sample)                                                                       \
    X(avcodec, av_new_packet)                                                                                \
    X(avcodec, av_packet_alloc)                                                                              \
    X(avcodec, av_packet_free)                                                                               \
    X(avcodec, av_packet_rescale_ts)                                                                         \
    X(avcodec, av_packet_unref)                                                                              \
    X(avcodec, avcodec_alloc_context3)                                                                       \
    X(avcodec, avcodec_find_decoder)                                                                         \
    X(avcodec, avcodec_find_encoder)                                                                         \
    X(avcodec, avcodec_find_encoder_by_name)                                                                 \
    X(avcodec, avcodec_flush_buffers)                                                                        \
    X(avcodec, avcodec_free_context)                                                                         \
    X(avcodec, avcodec_get_name)                                                                             \
    X(avcodec, avcodec_open2)                                                                                \
    X(avcodec, avcodec_parameters_from_context)                                                              \
    X(avcodec, avcodec_parameters_to_context)                                                                \
    X(avcodec, avcodec_receive_frame)                                                                        \
    X(avcodec, avcodec_receive_packet)                                                                       \
    X(avcodec, avcodec_send_frame)                                                                           \
    X(avcodec, avcodec_send_packet)                                                                          \
    X(avformat, av_interleaved_write_frame)                                                                  \
    X(avformat, av_read_frame)                                                                               \
    X(avformat, av_seek_frame)                                                                               \
    X(avformat, av_stream_get_side_data)                                                                     \
    X(avformat, av_write_frame)                                                                              \
    X(avformat, av_write_trailer)                                                                            \
    X(avformat, avformat_alloc_output_context2)                                                              \
    X(avformat, avformat_close_input)                                                                        \
    X(avformat, avformat_find_stream_info)                                                                   \
    X(avformat, avformat_free_context)                                                                       \
    X(avformat, avformat_index_get_entry)                                                                    \
    X(avformat, avformat_index_get_entry_from_timestamp)                                                     \
    X(avformat, avformat_new_stream)                                                                         \
    X(avformat, avformat_open_input)                                                                         \
    X(avformat, avformat_write_header)                                                                       \
    X(avformat, avio_closep)                                                                                 \
    X(avformat, avio_flush)                                                                                  \
    X(avformat, avio_open)                                                                                   \
    X(swscale, sws_alloc_context)                                                                            \
    X(swscale, sws_freeContext)                                                                              \
    X(swscale, sws_getCachedContext)                                                                         \
    X(swscale, sws_getCoefficients)                                                                          \
    X(swscale, sws_init_context)                                                                             \
    X(swscale, sws_scale)                                                                                    \
    X(swscale, sws_setColorspaceDetails)                                                                     \
    X(swresample, swr_alloc_set_opts2)                                                                       \
    X(swresample, swr_convert)                                                                               \
    X(swresample, swr_free)                                                                                  \
    X(swresample, swr_get_out_samples)                                                                       \
    X(swresample, swr_init)

// One pointer per function, named as FFmpeg names it and typed by its declaration.
struct FFmpegFunctions
{
#define VISTREL_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    VISTREL_FFMPEG_FUNCTIONS(VISTREL_FFMPEG_POINTER)
#undef VISTREL_FFMPEG_POINTER
};

using FFmpegSonames = std::array<QByteArray, size_t(FFmpegLibrary::count)>;

// The sonames of the libraries this build's headers describe, in FFmpegLibrary order.
FFmpegSonames ffmpegSonames();

// A table filled from the libraries of these sonames, loading them as needed. The error is the
// reason the first library or function could not be had, as the dynamic loader words it.
Result<FFmpegFunctions> openFFmpeg(const FFmpegSonames &sonames);

// Loads this build's libraries once, their log kept to errors (what a caller needs travels in our
// errors). Later calls return the first outcome; the error reads "FFmpeg could not be loaded
// (<the loader's reason>)".
Result<void> loadFFmpeg();

// The loaded table; loads first when nothing has.
const FFmpegFunctions &ffmpeg();

// Starts loadFFmpeg() on the thread pool, so that the first media use finds it done.
void preloadFFmpeg();

} // namespace av

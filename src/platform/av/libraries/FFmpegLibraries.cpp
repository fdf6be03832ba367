/*
 * Builds the table of FFmpeg functions and shares one copy with the whole process. Both
 * loadFFmpeg() and ffmpeg() go through loaded(), whose static initializer runs openFFmpeg() once
 * and keeps its result, failure included. They differ in what they do with a failure: the first
 * returns it, the second ends the process.
 */
#include "platform/av/libraries/FFmpegLibraries.h"

#include "model/Try.h"
#include "platform/process/SharedLibrary.h"

#include <QString>
#include <QThreadPool>
#include <QtGlobal>

namespace av {

namespace {

QByteArray soname(const char *library, int major)
{
    return QByteArray("lib") + library + ".so." + QByteArray::number(major);
}

// Never destroyed: a decoder still running while the process exits reads the table after the
// statics are gone.
const Result<FFmpegFunctions> &loaded()
{
    static const auto *functions = new Result<FFmpegFunctions>([] {
        // The log level is set through the new table, so only after a successful open, and within
        // the initializer, before any caller can get the table.
        Result<FFmpegFunctions> opened = openFFmpeg(ffmpegSonames());
        if (opened)
            opened.value().av_log_set_level(AV_LOG_ERROR);
        return opened;
    }());
    return *functions;
}

} // namespace

FFmpegSonames ffmpegSonames()
{
    FFmpegSonames sonames;
    sonames[size_t(FFmpegLibrary::avutil)] = soname("avutil", LIBAVUTIL_VERSION_MAJOR);
    sonames[size_t(FFmpegLibrary::avcodec)] = soname("avcodec", LIBAVCODEC_VERSION_MAJOR);
    sonames[size_t(FFmpegLibrary::avformat)] = soname("avformat", LIBAVFORMAT_VERSION_MAJOR);
    sonames[size_t(FFmpegLibrary::swscale)] = soname("swscale", LIBSWSCALE_VERSION_MAJOR);
    sonames[size_t(FFmpegLibrary::swresample)] = soname("swresample", LIBSWRESAMPLE_VERSION_MAJOR);
    return sonames;
}

Result<FFmpegFunctions> openFFmpeg(const FFmpegSonames &sonames)
{
    // Indexed like the sonames, so that the macro below can pick a handle by its FFmpegLibrary
    // name. The handles are not closed here: the table's pointers hold only while the libraries
    // stay loaded.
    std::array<void *, size_t(FFmpegLibrary::count)> libraries {};
    for (size_t i = 0; i < sonames.size(); ++i) {
        TRY_LET(libraries[i], SharedLibrary::open(sonames[i]));
    }
    FFmpegFunctions functions;
    // POSIX guarantees that the address dlsym gives converts to the function's own type.
#define VISTREL_FFMPEG_RESOLVE(library, name)                                                                \
    if (const Result<void *> address                                                                         \
        = SharedLibrary::symbol(libraries[size_t(FFmpegLibrary::library)], #name);                           \
        address)                                                                                             \
        functions.name = reinterpret_cast<decltype(functions.name)>(*address);                               \
    else                                                                                                     \
        return address.error();
    // Expands to one lookup per listed function. The first missing symbol returns its error and
    // drops the partly filled table, so a returned table has every pointer looked up.
    VISTREL_FFMPEG_FUNCTIONS(VISTREL_FFMPEG_RESOLVE)
#undef VISTREL_FFMPEG_RESOLVE
    return functions;
}

Result<void> loadFFmpeg()
{
    if (const Result<FFmpegFunctions> &functions = loaded(); !functions)
        return Error {QStringLiteral("FFmpeg could not be loaded (%1)").arg(functions.error().message)};
    return {};
}

const FFmpegFunctions &ffmpeg()
{
    const Result<FFmpegFunctions> &functions = loaded();
    // qFatal() does not return, so the dereference below is reached only with a loaded table.
    if (!functions)
        qFatal("FFmpeg could not be loaded (%s)", qPrintable(functions.error().message));
    return *functions;
}

void preloadFFmpeg()
{
    // The outcome can be dropped here because loaded() keeps it: a failure reaches the next caller
    // of loadFFmpeg().
    QThreadPool::globalInstance()->start([] { static_cast<void>(loadFFmpeg()); });
}

} // namespace av

// FFmpeg is loaded at run time: a library that is missing, or that is not what its name promises,
// must come back as the dynamic loader's reason, never as a crash or a null function in the table.
#include "platform/av/libraries/FFmpegLibraries.h"

#include <gtest/gtest.h>

using namespace av;

namespace {

struct BrokenLibrary
{
    FFmpegLibrary library;
    QByteArray soname;
    QString reason;
};

void PrintTo(const BrokenLibrary &broken, std::ostream *out)
{
    *out << broken.soname.toStdString();
}

class FFmpegLoading : public ::testing::TestWithParam<BrokenLibrary>
{
};

TEST_P(FFmpegLoading, failsWithTheLoadersReason)
{
    FFmpegSonames sonames = ffmpegSonames();
    sonames[size_t(GetParam().library)] = GetParam().soname;
    const Result<FFmpegFunctions> opened = openFFmpeg(sonames);
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().message.contains(GetParam().reason)) << opened.error().message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    MissingOrWrong, FFmpegLoading,
    ::testing::Values(BrokenLibrary {FFmpegLibrary::avutil, "libavutil.so.1",
                                     QStringLiteral("libavutil.so.1: cannot open shared object file")},
                      BrokenLibrary {FFmpegLibrary::swresample, "libswresample.so.1",
                                     QStringLiteral("libswresample.so.1: cannot open shared object file")},
                      // A library that loads but lacks the functions: the first one missing is named.
                      BrokenLibrary {FFmpegLibrary::avformat, "libz.so.1",
                                     QStringLiteral("undefined symbol: av_interleaved_write_frame")}));

} // namespace

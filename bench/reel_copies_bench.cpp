// The reel downloader's ffmpeg steps beside the same commands run from a shell, and the memory a
// child's output costs while it is collected. Makes a 60 s 1080 x 1920 VP9 and Opus reel with
// ffmpeg (kept in the folder given, default bench-media/), then times, best of three rounds:
// `ensurePlayable` (VP9 to H.264 and AAC) and `proxy` (720 lines) against `sh -c "ffmpeg …"`
// with the same arguments; and prints the peak resident memory added while a child writes 100 MB
// to standard error, as a multiple of the output.
#include "BestTime.h"
#include "ReelMedia.h"
#include "SmokeRun.h"
#include "fixtures/Await.h"
#include "templates/ReelDownloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>

namespace {

const int kRounds = smokeOr(1, 3);

long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void compare(const char *label, double ours, double command)
{
    std::printf("%-16s ours %7.2f s   shell ffmpeg %7.2f s   ratio %.3f\n", label, ours, command,
                ours / command);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bench-media");
    const QString reel = makeReel(folder);
    ReelDownloader::replaceSearchDirectories({QStringLiteral("/usr/bin")});
    const auto log = [](const QString &) { };
    const QString work = QDir(folder).filePath(QStringLiteral("work"));
    QDir().mkpath(work);
    const QString input = QDir(work).filePath(QStringLiteral("reel.webm"));
    const QString playable = QDir(work).filePath(QStringLiteral("reel.mp4"));

    // Rounds alternate between the two sides, so that a change of the machine's load meets both.
    const QString encoder
        = QStringLiteral("-c:v libx264 -preset veryfast -crf %1 -pix_fmt yuv420p -movflags +faststart "
                         "-c:a aac -b:a %2");
    double ours = 1e30, command = 1e30, oursProxy = 1e30, commandProxy = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        QFile::remove(input);
        QFile::copy(reel, input);
        ours = std::min(ours, bestSeconds(1, [&] {
                            if (!fixtures::await(ReelDownloader::ensurePlayable(input, log, {}, {})).ok())
                                std::fprintf(stderr, "ensurePlayable failed\n");
                        }));
        command = std::min(command, bestSeconds(1, [&] {
                               shell(QStringLiteral("ffmpeg -v error -y -i '%1' %2 '%3/shell-h264.mp4'")
                                         .arg(reel, encoder.arg(20).arg(QStringLiteral("160k")), work));
                           }));
        oursProxy = std::min(oursProxy, bestSeconds(1, [&] {
                                 fixtures::await(ReelDownloader::proxy(playable, 720, log, {}, {}));
                             }));
        commandProxy
            = std::min(commandProxy, bestSeconds(1, [&] {
                           shell(QStringLiteral("ffmpeg -v error -y -i '%1' -vf \"scale=-2:'min(720,ih)'\" "
                                                "%2 '%3/shell-analysis.mp4'")
                                     .arg(playable, encoder.arg(28).arg(QStringLiteral("96k")), work));
                       }));
    }
    compare("ensurePlayable", ours, command);
    compare("proxy 720", oursProxy, commandProxy);

    constexpr long outputBytes = 100'000'000;
    resetPeak();
    const long before = peakKilobytes();
    const Result<ReelDownloader::Output> output = fixtures::await(ReelDownloader::run(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("head -c %1 /dev/zero >&2").arg(outputBytes)}, {}, {}));
    const long added = (peakKilobytes() - before) * 1024;
    std::printf(
        "100 MB on standard error: collected %lld bytes, peak memory added %.1f MB = %.2fx the output\n",
        output.ok() ? qlonglong(output->standardError.size()) : -1LL, added / 1e6,
        double(added) / outputBytes);
    return 0;
}

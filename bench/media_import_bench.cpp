// Probe time per fixture file, and a 4032 x 3024 JPEG made into its still movie (decode at 1920,
// H.264 encode of 120 frames) as the importer does it, plus the cost of reusing a cached movie.
// Usage: bench_media_import [MEDIA-FOLDER]: a folder holding the media of make-media.sh already is
// used as it is, else they are made there (by default in a temporary folder).
#include "platform/av/media/Asset.h"
#include "platform/av/media/ImageDecoder.h"
#include "render/media/StillRenderer.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

constexpr int probeRounds = 20;
constexpr int movieRounds = 3;

double probeMilliseconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < probeRounds; ++i) {
        if (!av::Asset::open(path).ok())
            return -1;
    }
    return timer.nsecsElapsed() / 1e6 / probeRounds;
}

Result<QString> renderMovie(const QString &photo)
{
    std::optional<Result<QString>> result;
    QCoro::waitFor([](QString path, std::optional<Result<QString>> &out) -> QCoro::Task<> {
        out.emplace(co_await StillRenderer::renderedMovie(path));
    }(photo, result));
    return std::move(*result);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    // A folder the test suites' media were made in already is used as it is.
    const QString given = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString media = given.isEmpty() ? home.filePath(QStringLiteral("media")) : given;
    if (!QFileInfo::exists(QDir(media).filePath(QStringLiteral("camera.jpg")))
        && QProcess::execute(QStringLiteral(VISTREL_FIXTURES_DIR "/make-media.sh"), {media}) != 0) {
        std::fprintf(stderr, "make-media.sh failed\n");
        return 1;
    }

    std::printf("probe (mean of %d opens)\n", probeRounds);
    for (const QString &name :
         QDir(media).entryList({QStringLiteral("*.mp4"), QStringLiteral("*.mov"), QStringLiteral("*.m4a"),
                                QStringLiteral("*.wav"), QStringLiteral("*.mp3"), QStringLiteral("*.caf")},
                               QDir::Files, QDir::Name)) {
        const double ms = probeMilliseconds(QDir(media).filePath(name));
        if (ms < 0)
            std::printf("  %-18s refused\n", qPrintable(name));
        else
            std::printf("  %-18s %7.2f ms\n", qPrintable(name), ms);
    }

    const QString photo = QDir(media).filePath(QStringLiteral("camera.jpg"));
    QElapsedTimer timer;
    timer.start();
    const std::optional<QImage> decoded = av::decodeImage(photo, 1920);
    std::printf("\n4032x3024 JPEG decoded at 1920: %.1f ms (%dx%d)\n", timer.nsecsElapsed() / 1e6,
                decoded ? decoded->width() : 0, decoded ? decoded->height() : 0);
    timer.restart();
    const std::optional<QImage> still = av::decodeImage(photo, 320);
    std::printf("4032x3024 JPEG decoded at 320: %.1f ms\n", timer.nsecsElapsed() / 1e6);
    Q_UNUSED(still);

    // CPU time beside wall time: on a loaded machine the wall time says little, and x264 runs
    // threads of its own.
    for (int round = 0; round < movieRounds; ++round) {
        QFile::remove(QDir(StillRenderer::cacheDirectory()).filePath(StillRenderer::movieFileName(photo)));
        const std::clock_t cpu = std::clock();
        timer.restart();
        const Result<QString> movie = renderMovie(photo);
        std::printf("4032x3024 JPEG to still movie, round %d: %.1f ms wall, %.1f ms CPU%s\n", round + 1,
                    timer.nsecsElapsed() / 1e6, double(std::clock() - cpu) * 1000 / CLOCKS_PER_SEC,
                    movie.ok() ? "" : qPrintable(QStringLiteral(" (failed: %1)").arg(movie.error().message)));
    }
    timer.restart();
    for (int i = 0; i < 100; ++i) {
        if (!renderMovie(photo).ok())
            return 1;
    }
    std::printf("cached movie found again: %.3f ms\n", timer.nsecsElapsed() / 1e6 / 100);
    return 0;
}

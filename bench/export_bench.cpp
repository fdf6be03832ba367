// Exports the reference timeline of bench/export (see README.md), or with --plain its plain
// timeline (PlainTimeline.h): a 60-second 1080 x 1920 project over the media files in the folder
// given, written to the path given, at the x264 preset and CRF the script compares with. Prints the
// wall time of the export alone. Given a third folder, it writes there the caption bitmaps the
// reference timeline burns in (caption-N.png) and captions.txt, a line "N x y start end" for each,
// so that the ffmpeg command line can draw the same pictures at the same places.
// A smoke run (SmokeRun.h) exports the first two seconds alone.
#include "PlainTimeline.h"
#include "SmokeRun.h"
#include "render/composition/CompositionBuilder.h"
#include "render/export/Exporter.h"
#include "styles/FontRegistry.h"

#include <QCoroFuture>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QTimer>

#include <cstdio>

namespace {

void writeCaptions(const av::VideoComposition &video, const QDir &folder)
{
    QFile list(folder.filePath(QStringLiteral("captions.txt")));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::exit(1);
    QSet<std::pair<double, double>> written;
    for (const av::CompositorInstruction &instruction : video.instructions) {
        for (const av::CompositorInstruction::Overlay &overlay : instruction.overlays()) {
            if (written.contains({overlay.start, overlay.end}))
                continue;
            written.insert({overlay.start, overlay.end});
            const int number = int(written.size());
            overlay.placement.image.save(folder.filePath(QStringLiteral("caption-%1.png").arg(number)));
            const QRectF &frame = overlay.placement.frame;
            list.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                           .arg(number)
                           .arg(qRound(frame.x()))
                           .arg(qRound(frame.y()))
                           .arg(overlay.start)
                           .arg(overlay.end)
                           .toUtf8());
        }
    }
}

// Arguments by value: they live in the coroutine's frame while the export runs.
QCoro::Task<> run(Exporter &exporter, BuiltComposition built, QString out, int &status)
{
    const std::optional<Exporter::Range> range
        = smokeRun() ? std::optional(Exporter::Range {0, 2}) : std::nullopt;
    Result<void> exported = co_await exporter.exportTo(std::move(built), out, range, false, {});
    if (!exported) {
        std::fprintf(stderr, "%s\n", qPrintable(exported.error().message));
        status = 1;
    }
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool plain = argc > 1 && qstrcmp(argv[1], "--plain") == 0;
    if (plain) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_export [--plain] MEDIA-FOLDER OUT.mp4 [CAPTIONS-FOLDER]\n");
        return 2;
    }
    FontRegistry::ensureStyleFonts();
    AssetStore assets;
    const QString media = QString::fromLocal8Bit(argv[1]);
    const std::optional<BuiltComposition> built
        = plain ? plainBuild(media, assets) : referenceBuild(media, assets, true);
    if (!built)
        return 1;
    if (argc > 3) {
        writeCaptions(built->videoComposition, QDir(QString::fromLocal8Bit(argv[3])));
        return 0;
    }
    Exporter exporter;
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    QTimer::singleShot(0, [&] { run(exporter, *built, QString::fromLocal8Bit(argv[2]), status); });
    app.exec();
    std::printf("export: %.2f s\n", clock.elapsed() / 1000.0);
    return status;
}

// The picture tools as an assistant meets them: a `vistrel cli` process from its start until the
// PNG is on disk, against a running editor (the command server in this process) holding a 9:16
// project over a 60 s 1080 x 1920 H.264 movie at 30 fps with a keyframe every second, a text over
// the whole piece and a caption bar every 2 s.
//
// - `frame` at 50 random times, at width 1080 (goal: median <= 150 ms) and at 360: median and p95,
//   beside the floors: `vistrel cli help frame` (the client's own cost), one exact-time decode by
//   the media layer on a fresh reader and on one kept open (as the stills keep theirs between
//   calls), and PNG encoding of a 1080 x 1920 still at each of Qt's zlib levels with its size and
//   with the tools' own encoder;
//   beside `ffmpeg` decoding the same frames and writing each as a PNG (goal: at most 2x);
// - the default 12-frame contact sheet (goal <= 1 s), beside `ffmpeg` tiling the same 12 frames
//   into one PNG (goal: at most 2x);
// - `vistrel cli status` while the timeline exports against idle (goal: within 2x).
//
//   bench_cli_frames [media folder]   (default bench-media/; the movie is kept there)
#include "ClientProcesses.h"
#include "FramesMovie.h"
#include "cli/CLIServer.h"
#include "cli/ContactSheet.h"
#include "cli/Toolbox.h"
#include "editor/state/AppState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "export/FrameRenderer.h"
#include "media/MediaSession.h"
#include "platform/av/media/Asset.h"
#include "platform/av/reading/ExactFrameReader.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "templates/TemplateServices.h"
#include "templates/TemplateUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/state/WorkspaceUnits.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TemplateUnits, ExportUnits, WorkspaceUnits>;

const double kPieceSeconds = framesMovieSeconds();

void report(const char *name, const std::vector<double> &times)
{
    std::printf("%-46s median %8.1f ms   p95 %8.1f ms\n", name, percentile(times, 0.5),
                percentile(times, 0.95));
}

// `vistrel cli <arguments>`, which finds the server through the XDG folders this program set.
std::vector<std::string> clientWords(const QStringList &arguments)
{
    std::vector<std::string> words {VISTREL_EXECUTABLE, "cli"};
    for (const QString &argument : arguments)
        words.push_back(argument.toStdString());
    return words;
}

// One client from its start to its exit, its errors shown; -1 when it failed.
double clientRun(const QStringList &arguments)
{
    return processMilliseconds(clientWords(arguments), ErrorStream::inherited);
}

// One `ffmpeg` run from its start to its exit; -1 when it failed.
double ffmpegRun(const QStringList &arguments)
{
    const auto start = Clock::now();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList {"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + arguments);
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return -1;
    return milliseconds(Clock::now() - start);
}

std::vector<double> randomTimes(int count)
{
    QRandomGenerator generator(33);
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(generator.bounded(kPieceSeconds));
    return times;
}

// The median of the client's frames; the ffmpeg runs over the same times at 1080 beside them.
void measureFrames(const QString &folder, const QString &movie, int width)
{
    std::vector<double> runs;
    std::vector<double> ffmpeg;
    const QString out = QDir(folder).filePath(QStringLiteral("frame-%1.png").arg(width));
    const QString ffmpegOut = QDir(folder).filePath(QStringLiteral("ffmpeg-frame.png"));
    for (double at : randomTimes(smokeOr(3, 50))) {
        runs.push_back(
            clientRun({"frame", QString::number(at), "--width", QString::number(width), "--out", out}));
        if (width == 1080)
            ffmpeg.push_back(
                ffmpegRun({"-ss", QString::number(at), "-i", movie, "-frames:v", "1", ffmpegOut}));
    }
    const QByteArray name = QStringLiteral("frame at width %1, client start to PNG").arg(width).toUtf8();
    report(name.constData(), runs);
    std::printf("%-46s PNG %lld bytes%s\n", "", static_cast<long long>(QFileInfo(out).size()),
                std::count(runs.begin(), runs.end(), -1.0) ? "  A CLIENT FAILED" : "");
    if (ffmpeg.empty())
        return;
    report("ffmpeg: the same frames, each to a PNG", ffmpeg);
    std::printf("%-46s %.2fx ffmpeg (goal 2x)\n", "", percentile(runs, 0.5) / percentile(ffmpeg, 0.5));
}

// What every still starts with: the exact frame at a time, from a fresh reader of the movie and
// from one kept open between times (taken in turns, so both see the same load).
void measureDecode(const QString &movie)
{
    const Result<std::shared_ptr<const av::Asset>> asset = av::Asset::open(movie);
    const std::optional<av::AssetTrack> track
        = asset ? (*asset)->firstTrack(av::TrackType::video) : std::nullopt;
    if (!track)
        return;
    for (int threads : {1, 0}) {
        std::vector<double> runs;
        std::vector<double> kept;
        Result<std::unique_ptr<av::ExactFrameReader>> keptReader
            = av::ExactFrameReader::open(**asset, *track, {threads});
        for (double at : randomTimes(smokeOr(3, 50))) {
            auto start = Clock::now();
            Result<std::unique_ptr<av::ExactFrameReader>> reader
                = av::ExactFrameReader::open(**asset, *track, {threads});
            if (reader)
                (void)(*reader)->frameAt(av::MediaTime::fromSeconds(at));
            runs.push_back(milliseconds(Clock::now() - start));
            start = Clock::now();
            if (keptReader)
                (void)(*keptReader)->frameAt(av::MediaTime::fromSeconds(at));
            kept.push_back(milliseconds(Clock::now() - start));
        }
        const QString cores = threads ? QStringLiteral("1 thread") : QStringLiteral("all cores");
        report(QStringLiteral("exact-time decode, fresh reader, %1 (floor)").arg(cores).toUtf8().constData(),
               runs);
        report(QStringLiteral("exact-time decode, kept reader, %1").arg(cores).toUtf8().constData(), kept);
    }
}

// PNG encoding of a still at every zlib level Qt offers through its quality setting.
void measurePNG(const QString &folder)
{
    const QImage still(QDir(folder).filePath(QStringLiteral("frame-1080.png")));
    if (still.isNull())
        return;
    for (int quality : {-1, 0, 50, 80, 90, 100}) {
        std::vector<double> runs;
        qint64 bytes = 0;
        for (int i = 0; i < 10; ++i) {
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "PNG");
            writer.setQuality(quality);
            const auto start = Clock::now();
            writer.write(still);
            runs.push_back(milliseconds(Clock::now() - start));
            bytes = data.size();
        }
        const QByteArray name = QStringLiteral("PNG 1080x1920, quality %1").arg(quality).toUtf8();
        std::printf("%-46s median %8.1f ms   %lld bytes\n", name.constData(), percentile(runs, 0.5),
                    static_cast<long long>(bytes));
    }
    std::vector<double> runs;
    for (int i = 0; i < 10; ++i) {
        const auto start = Clock::now();
        (void)FrameRenderer::png(still);
        runs.push_back(milliseconds(Clock::now() - start));
    }
    std::printf("%-46s median %8.1f ms\n", "FrameRenderer::png, as the tools encode", percentile(runs, 0.5));
}

// The arguments of one ffmpeg run that tiles the frames at `times` into a sheet of four columns
// of 240-pixel cells, as the default contact sheet lays them out.
QStringList ffmpegSheet(const QString &movie, const QList<double> &times, const QString &out)
{
    QStringList arguments;
    QString graph;
    QString inputs;
    QStringList cells;
    for (qsizetype i = 0; i < times.size(); ++i) {
        arguments += {"-ss", QString::number(times[i]), "-i", movie};
        graph += QStringLiteral("[%1:v]trim=end_frame=1,scale=240:-2[c%1];").arg(i);
        inputs += QStringLiteral("[c%1]").arg(i);
        cells.append(QStringLiteral("%1_%2").arg(i % 4 * 246).arg(i / 4 * 426));
    }
    graph += inputs
        + QStringLiteral("xstack=inputs=%1:layout=%2:fill=gray").arg(times.size()).arg(cells.join('|'));
    return arguments + QStringList {"-filter_complex", graph, "-frames:v", "1", out};
}

void measureSheet(const QString &folder, const QString &movie)
{
    std::vector<double> runs;
    std::vector<double> ffmpeg;
    const QString out = QDir(folder).filePath(QStringLiteral("sheet.png"));
    const QStringList tiled = ffmpegSheet(movie, ContactSheet::times(0, kPieceSeconds, kPieceSeconds / 12),
                                          QDir(folder).filePath(QStringLiteral("ffmpeg-sheet.png")));
    for (int i = 0; i < 5; ++i) {
        runs.push_back(clientRun({"contact-sheet", "--out", out}));
        ffmpeg.push_back(ffmpegRun(tiled));
    }
    report("contact sheet, 12 frames, client start to PNG", runs);
    report("ffmpeg: the same 12 frames tiled into a PNG", ffmpeg);
    std::printf("%-46s %.2fx ffmpeg (goal 2x)\n", "", percentile(runs, 0.5) / percentile(ffmpeg, 0.5));
}

// `status` round trips while nothing else runs, then while the whole timeline exports.
void measureStatus(const QString &folder)
{
    std::vector<double> idle;
    for (int i = 0; i < 30; ++i)
        idle.push_back(clientRun({"status"}));
    report("status, idle", idle);
    const auto start = Clock::now();
    const pid_t exporting
        = spawn(clientWords({"export", QDir(folder).filePath(QStringLiteral("export.mp4"))}), "/dev/null",
                ErrorStream::inherited);
    std::vector<double> busy;
    int status = 0;
    while (exporting > 0 && waitpid(exporting, &status, WNOHANG) == 0)
        busy.push_back(clientRun({"status"}));
    const double exportSeconds = milliseconds(Clock::now() - start) / 1000;
    if (busy.empty())
        return;
    report("status, during the export", busy);
    std::printf("%-46s %.2fx idle (goal 2x); the export took %.1f s, %zu status calls\n", "",
                percentile(busy, 0.5) / percentile(idle, 0.5), exportSeconds, busy.size());
}

// The text over the whole piece and a caption bar every 2 s, beside the movie on v1.
Project withOverlays(Project project)
{
    Track texts;
    texts.id = QUuid::createUuid();
    texts.kind = TrackKind::text;
    texts.name = QStringLiteral("Text 1");
    Clip text;
    text.id = QUuid::createUuid();
    text.assetID = Clip::textAssetID;
    text.sourceEnd = kPieceSeconds;
    TextOverlay overlay;
    overlay.text = QStringLiteral("Three things nobody tells you");
    overlay.y = 0.2;
    text.text = overlay;
    texts.clips.append(text);
    Track captions;
    captions.id = QUuid::createUuid();
    captions.kind = TrackKind::subtitles;
    captions.name = QStringLiteral("Subtitles");
    SubtitleData data;
    for (int i = 0; i < int(kPieceSeconds) / 2; ++i)
        data.bars.append(CaptionBar {QUuid::createUuid(),
                                     2.0 * i,
                                     2.0 * i + 1.9,
                                     QStringLiteral("caption number %1 on the screen").arg(i),
                                     {}});
    captions.subtitles = data;
    project.tracks.prepend(texts);
    project.tracks.prepend(captions);
    return project;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    enterOwnHome(home.path());
    QGuiApplication app(argc, argv);
    const QString movie
        = framesMovie(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bench-media"));
    if (movie.isEmpty()) {
        std::fprintf(stderr, "Could not make the movie with ffmpeg.\n");
        return 1;
    }
    BenchSession session;
    AppState &state = session.state();
    CLIServer server(QString::fromStdString(CLISocket::path()));
    if (const Result<void> started = server.start(state); !started) {
        std::fprintf(stderr, "%s\n", qPrintable(started.error().message));
        return 1;
    }
    std::thread driver([&] {
        if (clientRun({"clip-add", "v1", "--path", movie}) < 0) {
            std::fprintf(stderr, "clip-add failed\n");
        } else {
            QMetaObject::invokeMethod(
                &app, [&] { state.commitEdit(withOverlays(state.project()), QStringLiteral("Overlays")); },
                Qt::BlockingQueuedConnection);
            report("`vistrel cli help frame` (floor)", [] {
                std::vector<double> runs;
                for (int i = 0; i < smokeOr(3, 50); ++i)
                    runs.push_back(clientRun({"help", "frame"}));
                return runs;
            }());
            measureFrames(home.path(), movie, 1080);
            measureFrames(home.path(), movie, 360);
            measureDecode(movie);
            measurePNG(home.path());
            measureSheet(home.path(), movie);
            measureStatus(home.path());
        }
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit);
    });
    const int status = app.exec();
    driver.join();
    return status;
}

// The range sheet's strip, 576 wide, painted once into an image: over a one-hour sound file (72
// high, its 180,000 peaks known beforehand) and over a one-hour video (96 high, every tile's
// picture cached). Each against the bare work in the same program: for the sound, the peak scan
// and the same bars filled with QPainter; for the video, the same tiles' images and the same
// rectangles drawn with QPainter. Prints the best time of each, their ratio (goal: within 2x, and
// under 2 ms), and the thumbnail lookups and newly queued requests of one paint.
//
// The media are made with Debian's ffmpeg into the folder given as the only argument (default
// bench-media/) and kept there: an hour of 8 kHz AAC and an hour of 90 x 160 H.264 at one frame a
// second.

#include "BestTime.h"
#include "editor/state/AppState.h"
#include "editor/state/SheetState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "inspectors/RangeGeometry.h"
#include "inspectors/widgets/RangeStrip.h"
#include "media/AssetServices.h"
#include "media/MediaSession.h"
#include "platform/process/Async.h"
#include "recording/RecordingState.h"
#include "recording/RecordingUnits.h"
#include "render/media/MediaImporter.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "timeline/TimelineServices.h"
#include "timeline/TimelineUnits.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TimelineUnits, ExportUnits, RecordingUnits>;

constexpr int runs = 300;
constexpr int stripWidth = 576;

QString made(const QString &folder, const QString &name, const QStringList &input)
{
    const QString path = QDir(folder).filePath(name);
    if (QFile::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part.") + QFileInfo(name).suffix();
    QStringList args {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                      QStringLiteral("-nostdin"),     QStringLiteral("-y"),        QStringLiteral("-f"),
                      QStringLiteral("lavfi")};
    args << input << part;
    if (QProcess::execute(QStringLiteral("ffmpeg"), args) != 0)
        qFatal("ffmpeg could not make %s", qPrintable(name));
    QFile::rename(part, path);
    return path;
}

QCoro::Task<> keep(QCoro::Task<Result<MediaAsset>> task, std::optional<Result<MediaAsset>> *out)
{
    out->emplace(co_await std::move(task));
}

MediaAsset imported(AppState &state, const QString &path)
{
    std::optional<Result<MediaAsset>> done;
    Async::detach(keep(importer(state).importFile(QUrl::fromLocalFile(path), QUuid::createUuid()), &done));
    if (!QTest::qWaitFor([&] { return done.has_value(); }, 120000) || !done->ok())
        qFatal("cannot import %s", qPrintable(path));
    return done->value();
}

// A ten-second piece of each file on a track of its own.
ClipList openPieces(AppState &state, const MediaAsset &sound, const MediaAsset &movie)
{
    Project project;
    project.assets.insert(sound.id, sound);
    project.assets.insert(movie.id, movie);
    ClipList clips;
    for (const auto &[asset, kind] :
         {std::pair {movie, TrackKind::video}, std::pair {sound, TrackKind::audio}}) {
        Clip clip;
        clip.id = QUuid::createUuid();
        clip.assetID = asset.id;
        clip.sourceStart = 1200;
        clip.sourceEnd = 1210;
        Track track;
        track.id = QUuid::createUuid();
        track.kind = kind;
        track.clips = {clip};
        project.tracks.append(track);
        clips.append(clip);
    }
    state.commitEdit(project, QStringLiteral("Open"), std::nullopt, false);
    return clips;
}

void report(const char *name, double strip, double bare)
{
    std::printf("%-6s strip %.3f ms, bare work %.3f ms: %.2fx (goal within 2x and under 2 ms)\n", name,
                strip * 1e3, bare * 1e3, strip / bare);
}

double timeStrip(RangeStrip &strip, QImage &target)
{
    return bestSeconds(runs, [&] { strip.render(&target); });
}

// Points the strip at the clip, at its own start, and gives it the height of its kind.
void aim(AppState &state, RangeStrip &strip, const Clip &clip)
{
    sheetState(state).rangeEditClip.set(clip.id);
    strip.setStart(clip.sourceStart);
    strip.refresh();
    strip.resize(stripWidth, strip.height());
}

void benchSound(AppState &state, RangeStrip &strip, const MediaAsset &sound, const Clip &clip)
{
    aim(state, strip, clip);
    WaveformStore &store = waveforms(state);
    if (!QTest::qWaitFor([&] { return store.peaks(sound.id).has_value(); }, 300000))
        qFatal("the peaks did not come");
    const QList<float> peaks = *store.peaks(sound.id);
    std::printf("sound: %lld peaks\n", qlonglong(peaks.size()));
    QImage target(stripWidth, RangeStrip::soundHeight, QImage::Format_ARGB32_Premultiplied);
    const double painted = timeStrip(strip, target);
    const double bare = bestSeconds(runs, [&] {
        const QList<QRectF> bars = RangeGeometry::waveformBars(QSizeF(stripWidth, RangeStrip::soundHeight),
                                                               sound.duration, *store.peaks(sound.id));
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(target.rect(), Qt::black);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(92, 199, 179));
        painter.drawRects(bars.constData(), int(bars.size()));
    });
    report("sound", painted, bare);
}

void benchVideo(AppState &state, RangeStrip &strip, const MediaAsset &movie, const Clip &clip)
{
    aim(state, strip, clip);
    ThumbnailCache &cache = thumbnails(state);
    const QList<RangeGeometry::Tile> tiles
        = RangeGeometry::stripTiles(QSizeF(stripWidth, RangeStrip::videoHeight),
                                    RangeGeometry::pictureAspect(QSizeF(90, 160)), movie.duration);
    const auto allCached = [&] {
        return std::ranges::all_of(
            tiles, [&](const auto &tile) { return cache.image(movie.id, tile.time).has_value(); });
    };
    if (!QTest::qWaitFor(allCached, 300000))
        qFatal("the pictures did not come");
    QList<QImage> images;
    for (const RangeGeometry::Tile &tile : tiles)
        images.append(*cache.image(movie.id, tile.time));

    QImage target(stripWidth, RangeStrip::videoHeight, QImage::Format_ARGB32_Premultiplied);
    const qsizetype queued = cache.requested().size();
    strip.render(&target);
    std::printf("video: %lld tiles, %lld lookups a paint, %lld new requests a paint\n",
                qlonglong(tiles.size()), qlonglong(tiles.size()),
                qlonglong(cache.requested().size() - queued));
    const double painted = timeStrip(strip, target);
    const RangeGeometry::Window window = strip.window();
    const double bare = bestSeconds(runs, [&] {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(target.rect(), Qt::black);
        for (qsizetype i = 0; i < tiles.size(); ++i)
            painter.drawImage(tiles[i].rect, images[i]);
        painter.fillRect(QRectF(0, 0, window.x, target.height()), QColor(0, 0, 0, 140));
        painter.fillRect(QRectF(window.x + window.width, 0, target.width(), target.height()),
                         QColor(0, 0, 0, 140));
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(QRectF(window.x + 1, 1, window.width - 2, target.height() - 2));
    });
    report("video", painted, bare);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bench-media");
    QDir().mkpath(folder);
    const QString soundPath = made(
        folder, QStringLiteral("range-hour.m4a"),
        {QStringLiteral("-i"), QStringLiteral("aevalsrc=0.6*sin(2*PI*220*t)*abs(sin(PI*t/7)):s=8000:d=3600"),
         QStringLiteral("-c:a"), QStringLiteral("aac")});
    const QString moviePath
        = made(folder, QStringLiteral("range-hour.mp4"),
               {QStringLiteral("-i"), QStringLiteral("testsrc2=size=90x160:rate=1:duration=3600"),
                QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")});
    BenchSession session;
    AppState &state = session.state();
    const MediaAsset sound = imported(state, soundPath);
    const MediaAsset movie = imported(state, moviePath);
    std::printf("files: %.0f s of sound, %.0f s of video\n", sound.duration, movie.duration);
    const ClipList clips = openPieces(state, sound, movie);
    RangeStrip strip(state);
    strip.show();
    benchSound(state, strip, sound, clips.at(1));
    benchVideo(state, strip, movie, clips.at(0));
    return 0;
}

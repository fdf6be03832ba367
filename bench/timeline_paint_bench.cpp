// The timeline view over 5,000 clips on 20 tracks and a 2,000-bar subtitles track in a 1,920 x 600
// view, fitted and at 80 and 400 points a second: a full paint against a floor (a bare QPainter
// loop filling the same visible rectangles and drawing the same bitmaps), a whole layout pass, a
// pass after a one-clip change and a playhead tick without a page turn.
//
// With real media (a 10 s 640 x 360 H.264 movie with AAC sound made by Debian's ffmpeg in the
// folder given as the only argument, default bench-media): the fitted project scrolled by 10 points
// a step (the wheel event, its pass and the window's repaint) with posters and waves cached and with
// cold caches, against one full paint of the view in the same state, both painted into the window's
// backing store; and a recording of 1 and of 30 minutes: the live lane's time per tick and the
// host's hand-over of one added peak per update.

#include "BestTime.h"
#include "FoundationProject.h"
#include "editor/state/AppState.h"
#include "media/MediaSession.h"
#include "media/Preview.h"
#include "platform/process/Async.h"
#include "recording/RecordingState.h"
#include "recording/RecordingUnits.h"
#include "render/media/AssetStore.h"
#include "render/media/MediaImporter.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "timeline/TimelineServices.h"
#include "timeline/TimelineUnits.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"
#include "timeline/widgets/TimelineHost.h"
#include "timeline/widgets/TimelineView.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TimelineUnits, RecordingUnits>;

constexpr int runs = 30;

Project benchProject()
{
    Project project = clipGridProject(20, 250);
    for (Track &track : project.tracks) {
        for (qsizetype c = 0; c < track.clips.size(); c += 3)
            track.clips[c].volume = 0.8f;
    }
    project.tracks.prepend(captionBarTrack(2000));
    return project;
}

struct Drawn
{
    QList<QRectF> rects;
    QList<std::pair<QPointF, QImage>> images;
};

void collect(Drawn &drawn, const timeline::Layer &layer, QPointF origin)
{
    if (layer.hidden)
        return;
    const QRectF rect = layer.frame.translated(origin);
    if (layer.background.isValid())
        drawn.rects.append(rect);
    if (!layer.contents.image.isNull())
        drawn.images.append({rect.topLeft(), layer.contents.image});
}

// What a paint of the view draws, as plain rectangles and bitmaps in view coordinates.
Drawn visibleParts(const TimelineView &view)
{
    Drawn drawn;
    const QPointF scroll(-view.scrollX(), -view.scrollY());
    const QRectF exposed = view.rect().toRectF().translated(-scroll);
    const timeline::TimelineScene &scene = view.scene();
    for (const timeline::RowLayout &row : view.rows()) {
        if (row.bottom() < exposed.top() || row.y > exposed.bottom())
            continue;
        collect(drawn, scene.trackLayers().value(row.trackID), scroll);
        for (const auto &entry : scene.itemsMeeting(row.trackID, exposed.left(), exposed.right())) {
            if (scene.clipLayers().contains(entry.id)) {
                const timeline::ClipLayers clip = scene.clipLayers().value(entry.id);
                collect(drawn, clip.container, scroll);
                const QPointF origin = clip.container.frame.translated(scroll).topLeft();
                for (const timeline::Layer *part : {&clip.nameLabel, &clip.volumeLine, &clip.badge})
                    collect(drawn, *part, origin);
            } else {
                const timeline::CaptionLayers bar = scene.captionLayers().value(entry.id);
                collect(drawn, bar.container, scroll);
                collect(drawn, bar.label, bar.container.frame.translated(scroll).topLeft());
            }
        }
    }
    drawn.rects.append(QRectF(0, 0, view.width(), 26));
    return drawn;
}

void paintFloor(QImage &image, const Drawn &drawn)
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::black);
    for (const QRectF &rect : drawn.rects)
        painter.fillRect(rect, Qt::darkGray);
    for (const auto &[at, bitmap] : drawn.images)
        painter.drawImage(at, bitmap);
}

void measure(TimelineView &view, PlayerController &player, Project project, const char *name)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    const double paint = bestSeconds(runs, [&] { view.render(&image); });
    const Drawn drawn = visibleParts(view);
    const double floor = bestSeconds(runs, [&] { paintFloor(image, drawn); });
    const double scale = view.pixelsPerSecond();
    bool nudged = false;
    const double pass = bestSeconds(runs, [&] {
        nudged = !nudged;
        view.setZoom(nudged ? scale + (scale < 400 ? 0.01 : -0.01) : scale, 0, false);
    });
    view.setZoom(scale, 0, false);
    bool louder = false;
    const double oneClip = bestSeconds(runs, [&] {
        louder = !louder;
        project.tracks[5].clips[40].volume = louder ? 0.6f : 0.5f;
        view.setProject(project);
    });
    player.seek(1);
    constexpr int ticks = 1000;
    const double tick = bestSeconds(runs,
                                    [&] {
                                        for (int i = 0; i < ticks; ++i) {
                                            player.seek(player.currentTime() + 0.001);
                                            view.tick();
                                        }
                                    })
        / ticks;
    std::printf(
        "%-8s %6.1f pt/s  paint %6.3f ms  floor %6.3f ms (%.2fx)  pass %6.3f ms  one-clip pass %6.3f ms  "
        "tick %6.2f us  (%lld rects, %lld bitmaps)\n",
        name, scale, paint * 1e3, floor * 1e3, paint / floor, pass * 1e3, oneClip * 1e3, tick * 1e6,
        qint64(drawn.rects.size()), qint64(drawn.images.size()));
}

QString movieIn(const QString &folder)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("timeline-movie.mp4"));
    if (QFile::exists(path))
        return path;
    const QStringList args {QStringLiteral("-hide_banner"),
                            QStringLiteral("-loglevel"),
                            QStringLiteral("error"),
                            QStringLiteral("-nostdin"),
                            QStringLiteral("-y"),
                            QStringLiteral("-f"),
                            QStringLiteral("lavfi"),
                            QStringLiteral("-i"),
                            QStringLiteral("testsrc2=size=640x360:rate=30:duration=10"),
                            QStringLiteral("-f"),
                            QStringLiteral("lavfi"),
                            QStringLiteral("-i"),
                            QStringLiteral("sine=frequency=440:sample_rate=48000:duration=10"),
                            QStringLiteral("-c:v"),
                            QStringLiteral("libx264"),
                            QStringLiteral("-pix_fmt"),
                            QStringLiteral("yuv420p"),
                            QStringLiteral("-c:a"),
                            QStringLiteral("aac"),
                            QStringLiteral("-shortest"),
                            path + QStringLiteral(".part.mp4")};
    if (QProcess::execute(QStringLiteral("ffmpeg"), args) != 0)
        qFatal("ffmpeg could not make the movie");
    QFile::rename(path + QStringLiteral(".part.mp4"), path);
    return path;
}

QCoro::Task<> keep(QCoro::Task<Result<MediaAsset>> task, std::optional<Result<MediaAsset>> *out)
{
    out->emplace(co_await std::move(task));
}

// Imports the movie under `count` ids and points the project's clips at them in turn.
Project withMedia(Project project, MediaImporter &importer, const QString &movie, int count)
{
    QList<QUuid> ids;
    for (int i = 0; i < count; ++i) {
        std::optional<Result<MediaAsset>> done;
        Async::detach(keep(importer.importFile(QUrl::fromLocalFile(movie), QUuid::createUuid()), &done));
        if (!QTest::qWaitFor([&] { return done.has_value(); }, 60000) || !done->ok())
            qFatal("cannot import the movie");
        ids.append(done->value().id);
        project.assets.insert(done->value().id, done->value());
    }
    qsizetype n = 0;
    for (Track &track : project.tracks) {
        for (Clip &clip : track.clips)
            clip.assetID = ids.at(n++ % ids.size());
    }
    return project;
}

void scrollBy(TimelineView &view, double dx)
{
    // In points, as a touchpad gives them: a wheel's eighths of a degree would scroll by dx / 8.
    QWheelEvent event(QPointF(500, 100), QPointF(500, 100), QPoint(int(dx), 0), QPoint(int(dx) * 8, 0),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &event);
}

// Counts the paints the window gives the view.
class PaintCounter : public QObject
{
public:
    qint64 paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Paints what the view marked for repainting now, as the window's next update request would.
void repaintMarked(TimelineView &view)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&view, &request);
}

struct Steps
{
    double mean = 0;
    double worst = 0;
    double layout = 0; // of the mean, the scroll's layout pass
    double whole = 0; // the mean with the whole view painted at each step instead
};

// Scrolls 10 points a step to the right end and back. A step is the wheel event with its layout
// pass and the window's repaint of what the scroll marked (the view moves the pixels it keeps);
// `whole` repaints the whole view at each step, as a view that moves no pixels would.
Steps scrollSteps(TimelineView &view, int count, PaintCounter &counter)
{
    Steps steps;
    double direction = -10;
    for (int i = 0; i < 2 * count; ++i) {
        const bool whole = i >= count;
        const double before = view.scrollX();
        const qint64 paints = counter.paints;
        QElapsedTimer clock;
        clock.start();
        scrollBy(view, direction);
        const double layout = clock.nsecsElapsed() * 1e-9;
        if (whole)
            view.repaint();
        else
            repaintMarked(view);
        const double seconds = clock.nsecsElapsed() * 1e-9;
        if (counter.paints == paints && view.scrollX() != before)
            qFatal("a scroll step painted nothing");
        if (whole) {
            steps.whole += seconds / count;
        } else {
            steps.layout += layout / count;
            steps.mean += seconds / count;
            steps.worst = std::max(steps.worst, seconds);
        }
        if (view.scrollX() == before)
            direction = -direction;
    }
    return steps;
}

// Each state's steps against a full paint of the view in that state: placeholder tiles while the
// caches are cold, posters and waves once they are cached.
void measureScrolling(TimelineView &view, AssetStore &store)
{
    PaintCounter counter;
    view.installEventFilter(&counter);
    for (const char *state : {"cold", "cached"}) {
        ThumbnailCache thumbnails(store);
        WaveformStore waveforms(store);
        view.setCaches(&thumbnails, &waveforms);
        repaintMarked(view);
        double paint = bestSeconds(runs, [&] { view.repaint(); });
        if (QByteArray(state) == "cached") {
            scrollSteps(view, 60, counter);
            const bool settled = QTest::qWaitFor(
                [&] {
                    return thumbnails.pending().isEmpty() && thumbnails.active().isEmpty()
                        && waveforms.loading().isEmpty();
                },
                120000);
            if (!settled)
                qFatal("the caches did not settle");
            view.relayout(false);
            repaintMarked(view);
            paint = bestSeconds(runs, [&] { view.repaint(); });
        }
        const Steps steps = scrollSteps(view, 60, counter);
        std::printf(
            "scroll %-6s  10 pt steps: mean %6.3f ms (layout %6.3f ms)  worst %6.3f ms  full paint %6.3f ms  "
            "(mean %.2fx; repainting the whole view %6.3f ms, %.2fx)\n",
            state, steps.mean * 1e3, steps.layout * 1e3, steps.worst * 1e3, paint * 1e3, steps.mean / paint,
            steps.whole * 1e3, steps.whole / paint);
        view.setCaches(nullptr, nullptr);
    }
    view.removeEventFilter(&counter);
}

// A take of `minutes` on the second track: the lane's tick and the host's hand-over of one peak.
void measureRecording(double minutes)
{
    BenchSession session;
    AppState &state = session.state();
    Project project = clipGridProject(2, 4);
    state.commitEdit(project, QStringLiteral("Open"), std::nullopt, false);
    TimelineHost host(state);
    host.resize(1920, 600);
    host.show();
    const QUuid track = project.tracks.at(1).id;
    const double seconds = minutes * 60;
    recordingState(state).recordingTrackID.set(track);
    recordingState(state).recordingStart.set(0.0);
    recordingState(state).recordingPeaks.set(QList<float>(qsizetype(seconds * 50), 0.5f));
    host.push();
    preview(state).player.seek(seconds);
    TimelineView &view = host.view();
    view.tick(); // turns the page to the playhead
    constexpr int ticks = 1000;
    const double tick
        = bestSeconds(runs,
                      [&] {
                          for (int i = 0; i < ticks; ++i) {
                              preview(state).player.seek(preview(state).player.currentTime() + 0.001);
                              view.tick();
                          }
                      })
        / ticks;
    constexpr int updates = 200;
    qint64 handOver = 0;
    for (int i = 0; i < updates; ++i) {
        QList<float> peaks = recordingState(state).recordingPeaks();
        peaks.append(0.7f);
        recordingState(state).recordingPeaks.set(std::move(peaks));
        QElapsedTimer clock;
        clock.start();
        host.push();
        handOver += clock.nsecsElapsed();
    }
    std::printf("recording %4.0f min (%6lld peaks): lane tick %6.2f us  hand-over per update %6.2f us\n",
                minutes, qint64(view.recordingTake().peaks.size()), tick * 1e6, handOver * 1e-3 / updates);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PlayerController player;
    TimelineView view;
    view.setPlayer(&player);
    view.resize(1920, 600);
    view.show();
    const Project project = benchProject();
    view.setProject(project);
    view.zoomToFit();
    measure(view, player, project, "fitted");
    view.setZoom(80, 0, false);
    measure(view, player, project, "80");
    view.setZoom(400, 0, false);
    measure(view, player, project, "400");

    AssetStore store;
    MediaImporter importer(store);
    const QString movie = movieIn(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bench-media"));
    view.setAssets(&store);
    view.setProject(withMedia(project, importer, movie, 4));
    view.zoomToFit();
    measureScrolling(view, store);
    measureRecording(1);
    measureRecording(30);
    return 0;
}

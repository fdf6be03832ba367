// The project window, real and offscreen, over a project of 10,000 clips on 50 tracks: the time
// from a one-clip commit to the window's next paint done; the pane and action refreshes during 10 s
// of free-running playback (ticks at 60 Hz); and 500 drag events on the timeline resize handle,
// mean and 99th percentile per event, with how often the settings file was written meanwhile.
//
// Then opening big documents (StackedClips.h: 5,000, 20,000 and 60,000 clips of real media that a
// fitted timeline shows all at once), each in a process of its own started from a 3-clip document
// of the same length fitted to the view: the time from the open to the window painted with the new
// project, the resident memory once posters and waves have arrived, its peak, and the resident
// memory after switching back to the 3-clip document. `bench_project_window open [folder]` runs
// only this part (media and documents kept in the folder, default bench-media/).

#include "FinishedWell.h"
#include "FoundationProject.h"
#include "StackedClips.h"
#include "app/widgets/window/ProjectWindow.h"
#include "app/widgets/window/TimelineResizeHandle.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "editor/state/TimelineViewState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "media/MediaSession.h"
#include "media/Preview.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/process/Async.h"
#include "recording/RecordingState.h"
#include "recording/RecordingUnits.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "templates/TemplateServices.h"
#include "templates/TemplateUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "timeline/TimelineServices.h"
#include "timeline/TimelineUnits.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"
#include "timeline/widgets/TimelineView.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/state/WorkspaceUnits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <tuple>

#include <sys/stat.h>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TemplateUnits, TimelineUnits, ExportUnits,
                                      RecordingUnits, WorkspaceUnits>;

using Clock = std::chrono::steady_clock;

constexpr int tracks = 50, clipsPerTrack = 200;
constexpr int commits = 50;
constexpr int playbackTicks = 600;
constexpr int dragEvents = 500;
constexpr double frameMs = 1000.0 / 60;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts what repaints or rebuilds a view anywhere in the program.
class RefreshCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        if (watched->isWidgetType()
            && (type == QEvent::Paint || type == QEvent::ChildAdded || type == QEvent::LayoutRequest))
            ++count;
        return false;
    }
};

void commitToPaint(AppState &state, ProjectWindow &window)
{
    double total = 0, worst = 0;
    for (int i = 0; i < commits; ++i) {
        Project next = state.project();
        next.tracks[i % tracks].clips[0].timelineStart = i % 2 ? 0 : 0.1;
        const auto start = Clock::now();
        state.commitEdit(next, QStringLiteral("Nudge"), std::nullopt, false);
        QCoreApplication::processEvents();
        window.repaint();
        const double ms = msSince(start);
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("one-clip commit to paint done: mean %.2f ms (%.3f of a 60 Hz frame), worst %.2f ms\n",
                total / commits, total / commits / frameMs, worst);
}

void playback(AppState &state)
{
    RefreshCounter counter;
    qApp->installEventFilter(&counter);
    preview(state).isPlaying.set(true);
    QCoreApplication::processEvents();
    const int afterPlayState = counter.count;
    for (int i = 1; i <= playbackTicks; ++i) {
        preview(state).currentTime.set(i / 60.0);
        QCoreApplication::processEvents();
    }
    const int duringTicks = counter.count - afterPlayState;
    preview(state).isPlaying.set(false);
    qApp->removeEventFilter(&counter);
    std::printf("10 s of playback at 60 ticks a second: %d refreshes besides play-state (%d for it)\n",
                duringTicks, afterPlayState);
}

void drag(AppState &state, TimelineResizeHandle &handle)
{
    const QByteArray settings = QFile::encodeName(AppDefaults::store().fileName());
    // Each write replaces the file by a new one: a new inode, or at least a new time.
    const auto stamp = [&] {
        struct stat info {};
        ::stat(settings.constData(), &info);
        return std::tuple(info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    };
    const auto send = [&](QEvent::Type type, double y, Qt::MouseButtons buttons) {
        const QPointF global(handle.mapToGlobal(QPoint(10, 4)).x(), y);
        QMouseEvent event(type, handle.mapFromGlobal(global), global, global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&handle, &event);
    };
    state.setTimelineHeight(300);
    QCoreApplication::processEvents();
    send(QEvent::MouseButtonPress, 600, Qt::LeftButton);
    QList<double> times;
    int writes = 0;
    auto last = stamp();
    for (int i = 0; i < dragEvents; ++i) {
        const auto start = Clock::now();
        send(QEvent::MouseMove, 600 - (i % 400), Qt::LeftButton);
        QCoreApplication::processEvents();
        times.append(msSince(start));
        if (const auto now = stamp(); now != last) {
            ++writes;
            last = now;
        }
    }
    send(QEvent::MouseButtonRelease, 600, Qt::NoButton);
    std::ranges::sort(times);
    double total = 0;
    for (double t : times)
        total += t;
    std::printf("drag events on the handle: mean %.3f ms, p99 %.3f ms (%.3f of a frame); settings file "
                "written %d times in %d events\n",
                total / dragEvents, times[dragEvents * 99 / 100], times[dragEvents * 99 / 100] / frameMs,
                writes, dragEvents);
}

// The process's resident memory and its peak, in MB.
std::pair<double, double> residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    double rss = 0, peak = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 2 && words[0] == "VmRSS:")
            rss = words[1].toDouble() / 1024;
        else if (words.size() >= 2 && words[0] == "VmHWM:")
            peak = words[1].toDouble() / 1024;
    }
    return {rss, peak};
}

qsizetype clipCount(const Project &project)
{
    qsizetype count = 0;
    for (const Track &track : project.tracks)
        count += track.clips.size();
    return count;
}

// Notes how many clips the view showed at its last paint.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(TimelineView &view)
        : m_view(view)
    {
        view.installEventFilter(this);
    }
    qsizetype paintedClips = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paintedClips = clipCount(m_view.shownProject());
        return false;
    }

private:
    TimelineView &m_view;
};

// The times of one open, in seconds from its start.
struct Opening
{
    QElapsedTimer clock;
    std::optional<double> opened; // the open command done: read, imported, adopted, preview built
    double painted = 0; // the window painted with the new project
};

QCoro::Task<> openInto(AppState &state, QString path, Opening *opening)
{
    if (const Result<void> opened = co_await openDocument(state, QUrl::fromLocalFile(path)); !opened)
        qFatal("cannot open %s: %s", qPrintable(path), qPrintable(opened.error().message));
    opening->opened = opening->clock.nsecsElapsed() * 1e-9;
}

// Opens the document and times it to the window painted with it; the posters and waves it asks
// for are then awaited.
Opening openAndSettle(AppState &state, PaintWatch &watch, const QString &path, qsizetype clips)
{
    Opening opening;
    opening.clock.start();
    watch.paintedClips = -1;
    Async::detach(openInto(state, path, &opening));
    if (!QTest::qWaitFor([&] { return opening.opened && watch.paintedClips == clips; }, 600000))
        qFatal("the window did not paint %s", qPrintable(path));
    opening.painted = opening.clock.nsecsElapsed() * 1e-9;
    const bool settled = QTest::qWaitFor(
        [&] {
            return thumbnails(state).pending().isEmpty() && thumbnails(state).active().isEmpty()
                && waveforms(state).loading().isEmpty();
        },
        600000);
    if (!settled)
        qFatal("posters and waves did not arrive");
    // The repaints of the tiles and waves that arrived last.
    QTest::qWait(200);
    return opening;
}

// One size, in this process: see the file's opening.
int openOne(int count, const QString &folder)
{
    const QString small = stackDocument(folder, 3);
    const QString big = stackDocument(folder, count);
    BenchSession session;
    AppState &state = session.state();
    ProjectWindow window(state);
    window.resize(1920, 1080);
    window.show();
    PaintWatch watch(*window.findChild<TimelineView *>());
    openAndSettle(state, watch, small, 3);
    timelineViewState(state).fitRequest.set(timelineViewState(state).fitRequest() + 1);
    QTest::qWait(50);
    const auto [before, startPeak] = residentMB();
    const Opening open = openAndSettle(state, watch, big, count);
    const auto [opened, peak] = residentMB();
    // The part of the open command that builds the preview's composition.
    QElapsedTimer building;
    building.start();
    state.ports().media.rebuildPreview(state, 0.0);
    const double build = building.nsecsElapsed() * 1e-9;
    const Opening back = openAndSettle(state, watch, small, 3);
    const auto [after, lastPeak] = residentMB();
    std::printf(
        "open %6d clips at %5.1f pt/s: to painted %6.2f s (open command %6.2f s, of which a preview build "
        "%6.2f s; then the window %5.2f s)  RSS %5.0f MB (peak %5.0f MB, before %4.0f MB); 3-clip "
        "project after it: %5.2f s (the window %5.2f s), RSS %5.0f MB\n",
        count, window.findChild<TimelineView *>()->pixelsPerSecond(), open.painted, *open.opened, build,
        open.painted - *open.opened, opened, peak, before, back.painted, back.painted - *back.opened, after);
    std::fflush(stdout);
    return 0;
}

// True when every size opened: a child that failed has said why.
bool openEach(const QString &folder)
{
    bool opened = true;
    for (const int count : {5000, 20000, 60000}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--open-one"), QString::number(count), folder});
        opened = finishedWell(child) && opened;
    }
    return opened;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("--open-one"))
        return openOne(arguments.at(2).toInt(), arguments.at(3));
    const QString folder = arguments.size() == 3 ? arguments.at(2) : QStringLiteral("bench-media");
    if (arguments.size() >= 2 && arguments.at(1) == QLatin1String("open"))
        return openEach(folder) ? 0 : 1;
    BenchSession session;
    AppState &state = session.state();
    state.commitEdit(clipGridProject(tracks, clipsPerTrack), QStringLiteral("Setup"), std::nullopt, false);
    ProjectWindow window(state);
    window.show();
    QCoreApplication::processEvents();
    commitToPaint(state, window);
    playback(state);
    drag(state, *window.findChild<TimelineResizeHandle *>());
    return openEach(QStringLiteral("bench-media")) ? 0 : 1;
}

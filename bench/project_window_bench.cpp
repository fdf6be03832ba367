// The project window, real and offscreen, over a project of 10,000 clips on 50 tracks: the time
// from a one-clip commit to the window's next paint done; the pane and action refreshes during 10 s
// of free-running playback (ticks at 60 Hz); and 500 drag events on the timeline resize handle,
// mean and 99th percentile per event, with how often the settings file was written meanwhile.

#include "FoundationProject.h"
#include "app/widgets/ProjectWindow.h"
#include "app/widgets/TimelineResizeHandle.h"
#include "editor/AppState.h"
#include "media/MediaWiring.h"
#include "media/Preview.h"
#include "platform/AppDefaults.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>

#include <sys/stat.h>

namespace {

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
        state.commit(next, QStringLiteral("Nudge"), std::nullopt, false);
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

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wireMedia();
    AppState state;
    state.commit(clipGridProject(tracks, clipsPerTrack), QStringLiteral("Setup"), std::nullopt, false);
    ProjectWindow window(state);
    window.show();
    QCoreApplication::processEvents();
    commitToPaint(state, window);
    playback(state);
    drag(state, *window.findChild<TimelineResizeHandle *>());
    return 0;
}

// Pointer gestures on the timeline view offscreen, 1,920 x 600, over 5,000 clips on 20 tracks and
// a 2,000-bar subtitles track at 80 points a second: 300-event moves along a free track of 250
// clips (2 s clips 0.5 s apart, the dragged one 0.4 s long, so it jumps from gap to gap), along a
// magnetic track and across video rows; 300-event trims of a trailing edge; 1,000 hover moves
// over the rows; and hit tests on the subtitles row. For each event: the time from the event to
// a full paint of the view done (mean and 99th percentile), the layout passes it ran and the clip
// records they laid out; beside one full paint alone (goal: p99 under half a 60 Hz frame and
// within 2x a full paint; hover moves run no pass). Then 300 updates of a file dragged in from
// outside over the rows and below them (the target and the indicator per update; goal: no pass),
// and the context menu built for a clip and for empty space.

#include "BestTime.h"
#include "FoundationProject.h"
#include "timeline/widgets/TimelineView.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double frame60 = 1.0 / 60;

Project benchProject()
{
    Project project = clipGridProject(20, 250);
    for (Clip &clip : project.tracks[0].clips)
        clip.sourceEnd = 2.25;
    project.tracks[0].clips[10].sourceEnd = 0.65;
    project.tracks[2].isMagnetic = true;
    project.tracks[2].normalize();
    project.tracks.prepend(captionBarTrack(2000));
    return project;
}

struct Pointer
{
    TimelineView &view;

    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) const
    {
        QMouseEvent event(type, at, view.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
};

struct Figures
{
    std::vector<double> seconds;
    std::vector<double> handling; // the event alone, before the paint
    qint64 passes = 0;
    qint64 clips = 0;
};

// Sends each event and paints the whole view after it.
Figures run(TimelineView &view, QImage &image, const std::vector<std::function<void()>> &events)
{
    using Clock = std::chrono::steady_clock;
    Figures figures;
    const qint64 passes = view.passCount();
    const qint64 clips = view.scene().clipsLaidOut();
    for (const auto &event : events) {
        const auto start = Clock::now();
        event();
        const auto handled = Clock::now();
        view.render(&image);
        figures.seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        figures.handling.push_back(std::chrono::duration<double>(handled - start).count());
    }
    figures.passes = view.passCount() - passes;
    figures.clips = view.scene().clipsLaidOut() - clips;
    return figures;
}

struct Spread
{
    double mean = 0;
    double p99 = 0;
};

Spread spread(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    double sum = 0;
    for (const double s : seconds)
        sum += s;
    return {sum / double(seconds.size()), seconds.at(size_t(double(seconds.size()) * 0.99) - 1)};
}

void report(const char *name, const Figures &figures, double paint)
{
    const Spread frame = spread(figures.seconds);
    const Spread handling = spread(figures.handling);
    const double count = double(figures.seconds.size());
    std::printf(
        "%-14s to the painted frame: mean %6.3f ms, p99 %6.3f ms (%4.2f of half a frame, %4.2fx a paint); "
        "the event alone: mean %6.3f ms, p99 %6.3f ms; passes/event %4.2f; clips laid out/event %6.1f\n",
        name, frame.mean * 1e3, frame.p99 * 1e3, frame.p99 / (frame60 / 2), frame.p99 / paint,
        handling.mean * 1e3, handling.p99 * 1e3, figures.passes / count, figures.clips / count);
}

// A press at `from`, 300 drag events to `to(i)`, the release; the release is not timed.
Figures drag(TimelineView &view, QImage &image, QPointF from, const std::function<QPointF(int)> &to)
{
    const Pointer pointer {view};
    pointer.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    std::vector<std::function<void()>> events;
    for (int i = 1; i <= 300; ++i)
        events.push_back(
            [&pointer, &to, i] { pointer.send(QEvent::MouseMove, to(i), Qt::NoButton, Qt::LeftButton); });
    const Figures figures = run(view, image, events);
    pointer.send(QEvent::MouseButtonRelease, to(300), Qt::LeftButton, Qt::NoButton);
    return figures;
}

double rowMiddle(const TimelineView &view, int track)
{
    const timeline::RowLayout row = view.rows().at(track);
    return row.y + row.height / 2;
}

// 300 updates of one movie dragged in from another program, sweeping the rows and the add strip.
Figures fileDrag(TimelineView &view, QImage &image)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath(QStringLiteral("dropped.mp4"));
    QFile(movie).open(QIODevice::WriteOnly);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(movie)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    std::vector<std::function<void()>> events;
    for (int i = 1; i <= 300; ++i) {
        const QPoint at(100 + i * 5, 40 + (i * 37) % 540);
        events.push_back([&view, &mime, at] {
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&view, &move);
        });
    }
    const Figures figures = run(view, image, events);
    QDragLeaveEvent leave;
    QApplication::sendEvent(&view, &leave);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TimelineView view;
    view.resize(1920, 600);
    view.show();
    const Project project = benchProject();
    view.setProject(project);
    view.setZoom(80, 0, false);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    const double paint = bestSeconds(30, [&] { view.render(&image); });
    std::printf("one full paint %.3f ms\n", paint * 1e3);

    // Track 1 is the free video track, 3 the magnetic one (rows 2 and 4 after the subtitles row).
    const double free = rowMiddle(view, 1), magnetic = rowMiddle(view, 3), other = rowMiddle(view, 5);
    const double clipX = 16 + 10 * 2.5 * 80 + 10; // the short clip, 10 points in
    report("free move", drag(view, image, {clipX, free}, [&](int i) { return QPointF(clipX + i * 3, free); }),
           paint);
    view.setProject(project);
    report("magnetic move",
           drag(view, image, {clipX + 100, magnetic},
                [&](int i) { return QPointF(clipX + 100 + i * 3, magnetic); }),
           paint);
    view.setProject(project);
    report("across rows",
           drag(view, image, {clipX + 400, free},
                [&](int i) { return QPointF(clipX + 400 + i, (i / 20) % 2 ? other : free); }),
           paint);
    view.setProject(project);
    const double edge = 16 + 5 * 2.5 * 80 - 3; // the trailing edge of a magnetic clip
    report("trim",
           drag(view, image, {edge, magnetic}, [&](int i) { return QPointF(edge - 100 + i, magnetic); }),
           paint);
    view.setProject(project);

    const Pointer pointer {view};
    std::vector<std::function<void()>> hovers;
    for (int i = 0; i < 1000; ++i) {
        const QPointF at(100 + (i * 7) % 1700, 40 + (i * 13) % 540);
        hovers.push_back([&pointer, at] { pointer.send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); });
    }
    report("hover", run(view, image, hovers), paint);

    report("file drag", fileDrag(view, image), paint);
    const double clipMenu
        = bestSeconds(50, [&] { delete view.buildContextMenu(QPointF(clipX + 200, free)); });
    const double spaceMenu = bestSeconds(50, [&] { delete view.buildContextMenu(QPointF(100, 590)); });
    std::printf("context menu built for a clip %.3f ms, for empty space %.3f ms\n", clipMenu * 1e3,
                spaceMenu * 1e3);

    constexpr int hits = 10000;
    const double barRow = rowMiddle(view, 0);
    int found = 0;
    const double hit = bestSeconds(5, [&] {
        for (int i = 0; i < hits; ++i)
            found += view.hitTarget(QPointF(20 + (i * 37) % 1880, barRow)).kind
                == timeline::HitTarget::Kind::caption;
    });
    std::printf("hit test on the 2,000-bar row %.3f us (%d caption hits)\n", hit / hits * 1e6, found);
    return 0;
}

// The welcome window's project grid offscreen, 679 x 640 as the workspace layout gives it, over 500
// project folders whose thumbnail.png is the editor's 270 x 480, then again with 1080 x 1920 ones:
// - the time from showing the pane to the first paint holding every visible poster, best of five
//   fresh panes, beside decoding those posters alone on a pool of the same size (goal: within 1.5×);
// - scrolling one row at a time to the end at 60 steps a second: each step's scroll and paint
//   (p50, p99) and the longest main-loop stall, a step or a turn handling decoded posters, over the
//   whole scroll (goal: p99 and the stall under 16.7 ms), in wall time and in the main thread's
//   processor time, beside the longest stall of an idle loop over as many frames, which is what
//   the machine's other work costs the main thread.

#include "SmokeRun.h"
#include "editor/state/AppState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "media/MediaSession.h"
#include "model/project/ProjectDocument.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "templates/TemplateServices.h"
#include "templates/TemplateUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/state/WorkspaceUnits.h"
#include "workspace/widgets/projects/PosterCache.h"
#include "workspace/widgets/projects/ProjectCardDelegate.h"
#include "workspace/widgets/projects/ProjectGrid.h"
#include "workspace/widgets/projects/ProjectListModel.h"
#include "workspace/widgets/welcome/ProjectsPane.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TemplateUnits, ExportUnits, WorkspaceUnits>;

const int projects = smokeOr(60, 500);
constexpr double frameMs = 1000.0 / 60.0;

// A picture with a gradient and grain, which compresses about as a rendered frame does.
QImage poster(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, QColor(200, 90, 60));
    fill.setColorAt(1, QColor(30, 60, 120));
    painter.fillRect(image.rect(), fill);
    painter.end();
    QRandomGenerator grain(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(grain.bounded(24)) - 12;
            const QRgb pixel = line[x];
            line[x] = qRgb(std::clamp(qRed(pixel) + noise, 0, 255), std::clamp(qGreen(pixel) + noise, 0, 255),
                           std::clamp(qBlue(pixel) + noise, 0, 255));
        }
    }
    return image;
}

void writeWorkspace(const QString &workspace, QSize thumbnail)
{
    QDir().mkpath(workspace);
    QFile marker(QDir(workspace).filePath(Workspace::markerName));
    marker.open(QIODevice::WriteOnly);
    marker.write("{}");
    marker.close();
    const QString source = QDir(workspace).filePath(QStringLiteral("poster.png"));
    poster(thumbnail).save(source);
    for (int index = 0; index < projects; ++index) {
        const QString folder = QDir(workspace).filePath(
            QStringLiteral("projects/Video %1").arg(index, 3, 10, QLatin1Char('0')));
        QDir().mkpath(folder);
        QFile document(QDir(folder).filePath(QStringLiteral("project.json")));
        document.open(QIODevice::WriteOnly);
        document.write(ProjectDocument(Project {}, QUrl::fromLocalFile(folder)).data().value());
        QFile::copy(source, QDir(folder).filePath(QStringLiteral("thumbnail.png")));
    }
}

bool allVisibleSettled(ProjectGrid &grid)
{
    for (int row : grid.visibleRows()) {
        const std::optional<PosterCache::Poster> poster
            = grid.posters().kept(grid.projects().entry(row).thumbnail()->toLocalFile());
        if (!poster || poster->state == PosterCache::State::pending)
            return false;
    }
    return true;
}

// Marks the first paint of the viewport that happens with every visible poster decoded.
struct PaintWatch : QObject
{
    ProjectGrid *grid = nullptr;
    QElapsedTimer *clock = nullptr;
    double doneMs = -1;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && doneMs < 0 && allVisibleSettled(*grid))
            doneMs = clock->nsecsElapsed() / 1e6;
        return false;
    }
};

std::unique_ptr<ProjectsPane> makePane(AppState &state)
{
    auto pane = std::make_unique<ProjectsPane>(state);
    pane->resize(679, 640);
    return pane;
}

double firstFullPaintMs(AppState &state)
{
    auto pane = makePane(state);
    PaintWatch watch;
    QElapsedTimer clock;
    watch.grid = pane->grid();
    watch.clock = &clock;
    pane->grid()->viewport()->installEventFilter(&watch);
    clock.start();
    pane->show();
    while (watch.doneMs < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return watch.doneMs;
}

double decodeAloneMs(AppState &state)
{
    auto pane = makePane(state);
    pane->show();
    QCoreApplication::processEvents();
    const QList<int> rows = pane->grid()->visibleRows();
    QStringList files;
    for (int row : rows)
        files << pane->grid()->projects().entry(row).thumbnail()->toLocalFile();
    const QSize pixels
        = (ProjectCardDelegate::posterRect(QRect()).size() * pane->devicePixelRatioF()).toSize();
    QThreadPool pool;
    pool.setMaxThreadCount(PosterCache::decodeThreads());
    QElapsedTimer clock;
    clock.start();
    QList<QFuture<QImage>> decodes;
    for (const QString &file : files)
        decodes << QtConcurrent::run(&pool, &PosterCache::decode, file, pixels);
    for (QFuture<QImage> &decode : decodes)
        decode.waitForFinished();
    return clock.nsecsElapsed() / 1e6;
}

double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(fraction * double(values.size()))));
}

// The longest turn of an event loop with nothing to do, frame after frame: what the machine's other
// work costs the main thread, apart from anything of the grid.
double idleStall(qsizetype frames)
{
    double stall = 0;
    QElapsedTimer turn;
    for (qsizetype index = 0; index < frames; ++index) {
        QElapsedTimer frame;
        frame.start();
        while (frame.nsecsElapsed() / 1e6 < frameMs) {
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            stall = std::max(stall, turn.nsecsElapsed() / 1e6);
        }
    }
    return stall;
}

// The main thread's own processor time, which other processes on a busy machine do not add to.
double threadMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One turn of the main loop, as wall time and as the main thread's processor time.
struct Turns
{
    QList<double> wall;
    QList<double> processor;
    double longestWall = 0;
    double longestProcessor = 0;

    template<class F> void time(F &&body, bool isStep)
    {
        QElapsedTimer clock;
        clock.start();
        const double before = threadMs();
        body();
        const double wallMs = clock.nsecsElapsed() / 1e6;
        const double processorMs = threadMs() - before;
        longestWall = std::max(longestWall, wallMs);
        longestProcessor = std::max(longestProcessor, processorMs);
        if (isStep) {
            wall << wallMs;
            processor << processorMs;
        }
    }
};

void scrollToTheEnd(AppState &state)
{
    auto pane = makePane(state);
    pane->show();
    ProjectGrid &grid = *pane->grid();
    while (!allVisibleSettled(grid))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QScrollBar &bar = *grid.verticalScrollBar();
    const int row = ProjectCardDelegate::cardHeight() + ProjectGrid::rowSpacing;
    Turns turns;
    while (bar.value() < bar.maximum()) {
        QElapsedTimer frame;
        frame.start();
        turns.time(
            [&] {
                bar.setValue(std::min(bar.maximum(), bar.value() + row));
                grid.viewport()->repaint();
            },
            true);
        // The rest of the frame goes to the event loop, as between two wheel steps.
        while (frame.nsecsElapsed() / 1e6 < frameMs)
            turns.time([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 1); }, false);
    }
    std::printf(
        "  scrolling %lld rows, wall time: step p50 %.2f ms, p99 %.2f ms; longest main-loop stall %.2f ms\n",
        static_cast<long long>(turns.wall.size()), percentile(turns.wall, 0.5), percentile(turns.wall, 0.99),
        turns.longestWall);
    std::printf(
        "  the same in the main thread's processor time: step p50 %.2f ms, p99 %.2f ms; longest turn %.2f ms "
        "(goal: p99 and stall < %.1f ms)\n",
        percentile(turns.processor, 0.5), percentile(turns.processor, 0.99), turns.longestProcessor, frameMs);
    std::printf("  the idle loop's longest stall over as many frames: %.2f ms (the machine's own share)\n",
                idleStall(turns.wall.size()));
}

void run(QSize thumbnail)
{
    QTemporaryDir root;
    const QString workspace = root.filePath(QStringLiteral("Bench"));
    writeWorkspace(workspace, thumbnail);
    BenchSession session;
    AppState &state = session.state();
    if (!useWorkspace(state, QUrl::fromLocalFile(workspace), false))
        qFatal("using the workspace failed");
    refreshWorkspace(state);
    std::printf("%d projects, %d x %d thumbnails\n", projects, thumbnail.width(), thumbnail.height());
    double first = 1e30;
    double alone = 1e30;
    for (int round = 0; round < 5; ++round) {
        first = std::min(first, firstFullPaintMs(state));
        alone = std::min(alone, decodeAloneMs(state));
    }
    std::printf("  show to first paint with every visible poster: %.2f ms; decoding them alone %.2f ms "
                "(%.2fx, goal: within 1.5x)\n",
                first, alone, first / alone);
    scrollToTheEnd(state);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XCTestConfigurationFilePath", "vistrel-bench");
    QApplication application(argc, argv);
    run(QSize(270, 480));
    run(QSize(1080, 1920));
    return 0;
}

// The Video sheet at scale and its "Export All…" against cp.
//
// 1. A workspace project knowing 2,000 media files (half copied into it, half in a media folder,
//    each played by a clip or two): the time to make and show the sheet, and the median time of a
//    redraw (every value read from the editor state again, the list re-sorted and re-counted, and
//    the window painted), collapsed and with the list expanded. Goal: a redraw within one 60 Hz
//    frame, 16.7 ms.
// 2. "Export All…" of four 1 GB files of random bytes into an empty folder against `cp` of the same
//    files, each the median of three rounds taken in turns after a `sync`, the copies removed after
//    each, and the longest stall of the main loop (a 1 ms timer) while the command copies, beside
//    the idle loop's over as long. Goals: within 1.2 times cp, stalls under 50 ms.
//
//   bench_video_sheet [folder]   (default: a temporary folder, removed afterwards)

#include "CopyRounds.h"
#include "SmokeRun.h"
#include "editor/state/AppState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "media/MediaSession.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "templates/TemplateServices.h"
#include "templates/TemplateUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "workspace/media/MediaExport.h"
#include "workspace/media/MediaFolderCommands.h"
#include "workspace/projects/ProjectCreation.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/state/WorkspaceUnits.h"
#include "workspace/widgets/media/WorkspaceSheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <vector>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TemplateUnits, ExportUnits, WorkspaceUnits>;

using bench::Clock;
using bench::median;
using bench::writeRandom;

const int kAssets = smokeOr(50, 2000);
const int kRedraws = smokeOr(3, 60);
const int kRounds = smokeOr(1, 3);
constexpr int kBigFiles = 4;
const qint64 kBigBytes = smokeOr(qint64(4) << 20, qint64(1) << 30);

MediaAsset assetAt(const QString &path, MediaKind kind, double duration)
{
    const QUrl url = QUrl::fromLocalFile(path);
    return {QUuid::createUuid(), url, url, kind, duration, QFileInfo(path).fileName()};
}

void touch(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
}

// 2,000 assets, half in the project's media/ and half in the footage folder, with clips.
Project bigProject(const Project &start, const QString &project, const QString &footage)
{
    Project next = start;
    ClipList clips;
    QDir().mkpath(project + QStringLiteral("/media"));
    QDir().mkpath(footage);
    for (int i = 0; i < kAssets; ++i) {
        const QString path
            = (i % 2 ? footage : project + QStringLiteral("/media")) + QStringLiteral("/take %1.mov").arg(i);
        touch(path);
        const MediaAsset asset = assetAt(path, i % 3 ? MediaKind::video : MediaKind::audio, i * 0.7);
        next.assets.insert(asset.id, asset);
        for (int use = 0; use <= i % 2; ++use) {
            Clip clip;
            clip.id = QUuid::createUuid();
            clip.assetID = asset.id;
            clip.timelineStart = double(clips.size());
            clip.sourceEnd = 1;
            clips.append(clip);
        }
    }
    Track track;
    track.id = QUuid::createUuid();
    track.clips = clips;
    next.tracks = {track};
    return next;
}

double millisecondsPerRedraw(WorkspaceSheet &sheet)
{
    std::vector<double> times;
    for (int i = 0; i < kRedraws; ++i) {
        const Clock::time_point start = Clock::now();
        sheet.redraw();
        sheet.repaint();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return median(times);
}

void sheetFigures(AppState &state, const QString &workspace)
{
    const QString footage = workspace + QStringLiteral("/../Footage");
    QCoro::waitFor([](AppState &state) -> QCoro::Task<> {
        if (const auto created = co_await WorkspaceProject::create(state, QStringLiteral("Big")); !created)
            qFatal("creating the project failed: %s", qPrintable(created.error().message));
    }(state));
    if (!addMediaFolder(state, QUrl::fromLocalFile(QDir::cleanPath(footage))))
        qFatal("adding the footage folder failed");
    state.commitEdit(bigProject(state.project(), workspace + QStringLiteral("/projects/Big"), footage),
                     QStringLiteral("Import"), std::nullopt, false);

    const Clock::time_point start = Clock::now();
    WorkspaceSheet sheet(state);
    sheet.show();
    sheet.repaint();
    const double shown = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double collapsed = millisecondsPerRedraw(sheet);
    sheet.mediaToggle()->click();
    const double expanded = millisecondsPerRedraw(sheet);
    std::printf("Video sheet of %d media files: shown in %.1f ms; per redraw %.2f ms collapsed, %.2f ms "
                "expanded (goal: under 16.7 ms)\n",
                kAssets, shown, collapsed, expanded);
}

void exportAll(AppState &state, ScriptedDialogService &dialogs, const QList<MediaAsset> &assets,
               const QString &to)
{
    dialogs.answerOpen({to});
    QCoro::waitFor(MediaExport::exportAll(state, assets));
    if (state.errorMessage())
        qFatal("export failed: %s", qPrintable(*state.errorMessage()));
}

void exportFigures(AppState &state, ScriptedDialogService &dialogs, const QDir &folder)
{
    const QString sources = folder.filePath(QStringLiteral("Big Files"));
    QList<MediaAsset> assets;
    QStringList paths;
    std::printf("making %d files of 1 GB in %s\n", kBigFiles, qPrintable(sources));
    for (int i = 0; i < kBigFiles; ++i) {
        const QString path = sources + QStringLiteral("/big %1.mov").arg(i);
        writeRandom(path, kBigBytes, 4 << 20);
        assets << assetAt(path, MediaKind::video, 60);
        paths << path;
    }
    const QString cpTarget = folder.filePath(QStringLiteral("cp"));
    const QString exportTarget = folder.filePath(QStringLiteral("Exported"));
    std::vector<double> cp, command, stalls, idleStalls;
    for (int round = 0; round < kRounds; ++round) {
        QDir().mkpath(cpTarget);
        cp.push_back(bench::secondsAfterSync(
            [&] { QProcess::execute(QStringLiteral("cp"), paths + QStringList {cpTarget}); }));
        QDir(cpTarget).removeRecursively();
        QDir().mkpath(exportTarget);
        double stall = 0;
        command.push_back(bench::secondsAfterSync(
            [&] { stall = bench::longestGap([&] { exportAll(state, dialogs, assets, exportTarget); }); }));
        stalls.push_back(stall);
        QDir(exportTarget).removeRecursively();
        idleStalls.push_back(bench::longestGap([&] { bench::idle(command.back()); }));
    }
    std::printf("Export All of 4 GB: cp %.2f s, Export All %.2f s, ratio %.2f (goal: within 1.2)\n",
                median(cp), median(command), median(command) / median(cp));
    std::printf(
        "main loop while exporting: longest stall %.1f ms (goal: under 50); idle for as long: %.1f ms\n",
        median(stalls), median(idleStalls));
    QDir(sources).removeRecursively();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XCTestConfigurationFilePath", "bench");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
    const QString workspace = folder.filePath(QStringLiteral("Workspace"));

    BenchSession session;
    AppState &state = session.state();
    auto scripted = std::make_unique<ScriptedDialogService>();
    ScriptedDialogService &dialogs = *scripted;
    state.setDialogService(std::move(scripted));
    if (!useWorkspace(state, QUrl::fromLocalFile(workspace), false))
        qFatal("the workspace did not attach");
    sheetFigures(state, workspace);
    exportFigures(state, dialogs, folder);
    QDir(workspace).removeRecursively();
    QDir(folder.filePath(QStringLiteral("Footage"))).removeRecursively();
    return 0;
}

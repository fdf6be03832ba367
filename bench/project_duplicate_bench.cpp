// Times duplicating a workspace project holding 1 GB of media (eight 120 MB movies' worth of random
// bytes, 200 small files in nested folders and its project.json) against `cp -a` of the same
// folder, and the longest stall of the main loop (a 1 ms timer) while the duplicate command copies
// on the thread pool and waits for it, beside the idle loop's longest stall over as long (the
// machine's own scheduling latency). Each figure is the median of five rounds taken in turns, each
// started after a `sync`, the copy removed after it.
//
//   bench_project_duplicate [folder]   (default: a temporary folder, removed afterwards)

#include "CopyRounds.h"
#include "SmokeRun.h"
#include "editor/state/AppState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "media/MediaSession.h"
#include "model/workspace/CanonicalPath.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "templates/TemplateServices.h"
#include "templates/TemplateUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "workspace/projects/ProjectCopies.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/state/WorkspaceUnits.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TemplateUnits, ExportUnits, WorkspaceUnits>;

using bench::idle;
using bench::longestGap;
using bench::median;
using bench::writeRandom;

const int kRounds = smokeOr(1, 5);
constexpr int kMovies = 8;
const qint64 kMovieBytes = smokeOr(qint64(1) << 20, qint64(120) << 20);
constexpr int kSmallFiles = 200;

// The project Hook: its document, its media and a tree of small files.
void makeProject(const QString &folder)
{
    writeRandom(folder + QStringLiteral("/project.json"), 64 << 10);
    for (int movie = 0; movie < kMovies; ++movie)
        writeRandom(folder + QStringLiteral("/media/take-%1.mov").arg(movie), kMovieBytes);
    for (int file = 0; file < kSmallFiles; ++file)
        writeRandom(folder + QStringLiteral("/cache/%1/frame-%2.png").arg(file % 10).arg(file), 16 << 10);
}

void duplicate(AppState &state, const Workspace::Entry &entry)
{
    QString failure = QStringLiteral("nothing was copied");
    QCoro::waitFor([](AppState &state, Workspace::Entry entry, QString &out) -> QCoro::Task<> {
        const Result<std::optional<Workspace::Entry>> copied = co_await duplicateProject(state, entry);
        if (!copied)
            out = copied.error().message;
        else if (copied->has_value())
            out.clear();
    }(state, entry, failure));
    if (!failure.isEmpty())
        qFatal("duplicating failed: %s", qPrintable(failure));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XCTestConfigurationFilePath", "bench");
    QGuiApplication app(argc, argv);
    QTemporaryDir temporary;
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
    const QString workspace = folder.filePath(QStringLiteral("Workspace"));
    const QString hook = workspace + QStringLiteral("/projects/Hook");
    const QString copy = workspace + QStringLiteral("/projects/Hook Copy");
    const QString cpCopy = folder.filePath(QStringLiteral("cp-a copy"));
    std::printf("making a project of 1 GB in %s\n", qPrintable(hook));
    makeProject(hook);

    BenchSession session;
    AppState &state = session.state();
    if (!useWorkspace(state, QUrl::fromLocalFile(workspace), false))
        qFatal("the workspace did not attach");
    const Workspace::Entry entry = workspaceState(state).workspaceProjects().first();

    std::vector<double> cp, command, stalls, idleStalls;
    for (int round = 0; round < kRounds; ++round) {
        cp.push_back(
            bench::secondsAfterSync([&] { QProcess::execute(QStringLiteral("cp"), {"-a", hook, cpCopy}); }));
        QDir(cpCopy).removeRecursively();
        double stall = 0;
        command.push_back(
            bench::secondsAfterSync([&] { stall = longestGap([&] { duplicate(state, entry); }); }));
        stalls.push_back(stall);
        QDir(copy).removeRecursively();
        idleStalls.push_back(longestGap([&] { idle(command.back()); }));
    }
    std::printf("duplicate 1 GB: cp -a %.2f s, duplicateProject %.2f s, ratio %.2f (goal: within 1.2)\n",
                median(cp), median(command), median(command) / median(cp));
    std::printf("main loop while duplicating: longest stall %.1f ms; idle for as long: %.1f ms\n",
                median(stalls), median(idleStalls));
    QDir(workspace).removeRecursively();
    return 0;
}

// Times the save and the read-back of a workspace project on the foundation benchmark's project
// (5,000 clips on 20 tracks, a 20,000-word subtitles track), against the bare work they cannot
// avoid, done in the plainest way in the same program: a save that writes and one that finds the
// bytes equal, against encoding the document plus one atomic write; the thumbnail that follows
// each save; the read-back of an unchanged project.json against reading the file alone, and of a
// changed one. The clips play a 10-second 1080 x 1920 movie made with ffmpeg at start.
//
//   bench_workspace_save [folder]   (default: a temporary folder, removed afterwards)

#include "FoundationProject.h"
#include "SmokeRun.h"
#include "editor/state/AppState.h"
#include "editor/state/CanvasItem.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "media/AssetServices.h"
#include "media/MediaSession.h"
#include "model/json/IDKey.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/UndoManager.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "render/media/MediaImporter.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "templates/TemplateServices.h"
#include "templates/TemplateUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "workspace/projects/ProjectReload.h"
#include "workspace/projects/ProjectSaving.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/state/WorkspaceUnits.h"

#include <QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TemplateUnits, ExportUnits, WorkspaceUnits>;

using Clock = std::chrono::steady_clock;
const int kRounds = smokeOr(1, 15);
constexpr int kAssets = 20;

double bestMilliseconds(const std::function<void()> &prepare, const std::function<void()> &body)
{
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        prepare();
        const auto start = Clock::now();
        body();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

bool makeMovie(const QString &path)
{
    return QProcess::execute(QStringLiteral("ffmpeg"),
                             {"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                              "testsrc2=size=1080x1920:rate=30:duration=10", "-c:v", "libx264", "-preset",
                              "ultrafast", "-pix_fmt", "yuv420p", path})
        == 0;
}

// Runs the loop until `done` holds.
void runUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void print(const char *what, double ms, double bare)
{
    std::printf("%-48s %9.2f ms", what, ms);
    if (bare > 0)
        std::printf("   %.2fx the bare work", ms / bare);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString folder = QDir(root).filePath(QStringLiteral("Workspace/projects/Bench"));
    QDir().mkpath(folder + QStringLiteral("/media"));
    const QString movie = folder + QStringLiteral("/media/movie.mp4");
    if (!QFile::exists(movie) && !makeMovie(movie)) {
        std::fprintf(stderr, "ffmpeg could not make the movie\n");
        return 1;
    }

    BenchSession session;
    AppState &state = session.state();
    QList<QUuid> ids;
    Project project;
    for (int a = 0; a < kAssets; ++a) {
        bool imported = false;
        [](AppState &state, QUuid id, QString movie, Project &project, bool &imported) -> QCoro::Task<> {
            const Result<MediaAsset> asset
                = co_await importer(state).importFile(QUrl::fromLocalFile(movie), id);
            if (asset)
                project.assets.insert(id, *asset);
            imported = true;
        }(state, ids.emplace_back(QUuid::createUuid()), movie, project, imported);
        runUntil([&] { return imported; });
    }
    const IDHash<MediaAsset> assets = project.assets;
    project = foundationProject(ids);
    project.assets = assets;
    state.adoptProject(project);
    const QString document = folder + QStringLiteral("/project.json");
    state.projectURL.set(QUrl::fromLocalFile(document));
    state.ports().media.rebuildPreview(state, 0.0);

    float volume = 0.5f;
    const auto change = [&] {
        Project next = state.project();
        next.tracks[1].clips[0].volume = volume = volume == 0.5f ? 0.25f : 0.5f;
        state.commitEdit(next, QStringLiteral("Volume"), std::nullopt, false);
    };
    const double bare = bestMilliseconds(change, [&] {
        const QByteArray bytes = *ProjectDocument(state.project(), QUrl::fromLocalFile(folder)).data();
        (void)AtomicFile::write(document, bytes);
    });
    const auto save = [&] {
        if (!WorkspaceProject::save(state))
            qFatal("saving failed");
    };
    const double writing = bestMilliseconds(change, save);
    const double equal = bestMilliseconds([] { }, save);
    std::printf("project.json: %.1f MB\n", double(QFileInfo(document).size()) / 1e6);
    print("encode + atomic write (bare)", bare, 0);
    print("save that writes", writing, bare);
    print("save that finds the bytes equal", equal, bare);

    // The saves above left their thumbnails waiting on the loop; they go first.
    const QString thumbnail = folder + QStringLiteral("/thumbnail.png");
    runUntil([&] { return QFile::exists(thumbnail); });
    const double picture = bestMilliseconds([&] { QFile::remove(thumbnail); },
                                            [&] {
                                                bool done = false;
                                                [](AppState &state, bool &done) -> QCoro::Task<> {
                                                    co_await WorkspaceProject::writeThumbnail(&state);
                                                    done = true;
                                                }(state, done);
                                                runUntil([&] { return done; });
                                            });
    print("thumbnail", picture, 0);
    if (!QFile::exists(thumbnail))
        std::fprintf(stderr, "no thumbnail was written\n");

    const double read = bestMilliseconds([] {}, [&] { (void)RegularFile::read(document, qint64(1) << 30); });
    const double unchanged = bestMilliseconds([] {}, [&] { WorkspaceProject::reloadFromDisk(state); });
    print("reading project.json alone (bare)", read, 0);
    print("read-back of the unchanged file", unchanged, read);

    ProjectDocument outside(state.project(), QUrl::fromLocalFile(folder));
    const double changed = bestMilliseconds(
        [&] {
            outside.project.tracks[2].clips[0].volume
                = outside.project.tracks[2].clips[0].volume == 0.5f ? 0.25f : 0.5f;
            (void)AtomicFile::write(document, *outside.data());
        },
        [&] {
            const float wanted = outside.project.tracks[2].clips[0].volume;
            WorkspaceProject::reloadFromDisk(state);
            runUntil([&] { return state.project().tracks[2].clips[0].volume == wanted; });
        });
    print("read-back of a changed file (one step)", changed, read);
    return 0;
}

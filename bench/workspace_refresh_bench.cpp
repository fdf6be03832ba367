// Times refreshWorkspace() over workspaces of 50 and 500 projects, each a project.json of 200 clips
// and a media/ folder of 1,000 small files, against the bare work it cannot avoid, done in the
// plainest way in the same program: stat every file of every project and read and decode every
// project.json. The editor runs the refresh on the main thread after every save.
//
//   bench_workspace_refresh [folder]   (default: a temporary folder, removed afterwards)

#include "BestTime.h"
#include "SmokeRun.h"
#include "editor/state/AppState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "media/MediaSession.h"
#include "model/project/ProjectDocument.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "subtitles/WorkspaceSettings.h"
#include "templates/TemplateServices.h"
#include "templates/TemplateUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/state/WorkspaceUnits.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TemplateUnits, ExportUnits, WorkspaceUnits>;

constexpr int kClips = 200;
const int kMediaFiles = smokeOr(20, 1000);
constexpr int kRounds = 5;

Project makeProject()
{
    Project project;
    project.tracks = Project::defaultTracks();
    for (int c = 0; c < kClips; ++c) {
        MediaAsset asset;
        asset.id = QUuid::createUuid();
        asset.url = QUrl::fromLocalFile(QStringLiteral("/Footage/clip %1.mov").arg(c));
        asset.playbackURL = asset.url;
        asset.duration = 4;
        asset.displayName = QStringLiteral("clip %1").arg(c);
        project.assets.insert(asset.id, asset);
        Clip clip;
        clip.id = QUuid::createUuid();
        clip.assetID = asset.id;
        clip.timelineStart = c * 2.0;
        clip.sourceStart = 0.5;
        clip.sourceEnd = 2.5;
        project.tracks[c % 2].clips.append(clip);
    }
    return project;
}

void writeFile(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::fprintf(stderr, "could not write %s\n", path.constData());
    if (fd >= 0)
        ::close(fd);
}

void makeWorkspace(const QString &workspace, int projects)
{
    const QByteArray document = ProjectDocument(makeProject(), std::nullopt).data().value();
    const QByteArray media(64, 'm');
    for (int p = 0; p < projects; ++p) {
        const QDir project(QDir(workspace).filePath(QStringLiteral("projects/Project %1").arg(p)));
        QDir().mkpath(project.filePath(QStringLiteral("media")));
        writeFile(QFile::encodeName(project.filePath(QStringLiteral("project.json"))), document);
        for (int f = 0; f < kMediaFiles; ++f)
            writeFile(QFile::encodeName(project.filePath(QStringLiteral("media/file %1.bin").arg(f))), media);
    }
}

qint64 g_bytes = 0;

int addSize(const char *, const struct stat *status, int kind, FTW *)
{
    if (kind == FTW_F && S_ISREG(status->st_mode))
        g_bytes += status->st_size;
    return 0;
}

// The bare work: every file stat'ed, every project file read and decoded.
void bareWork(const QString &workspace)
{
    const QDir projects(QDir(workspace).filePath(QStringLiteral("projects")));
    double length = 0;
    g_bytes = 0;
    for (const QString &name : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        QFile file(projects.filePath(name + QStringLiteral("/project.json")));
        if (file.open(QIODevice::ReadOnly)) {
            if (const Result<ProjectDocument> read = ProjectDocument::read(file.readAll()))
                length += read->project.videoDuration();
        }
        ::nftw(QFile::encodeName(projects.filePath(name)).constData(), addSize, 32, FTW_PHYS);
    }
    if (length < 0 || g_bytes < 0)
        std::puts("impossible");
}

// The median of kRounds runs, after one run that warms the caches.
double medianSeconds(const std::function<void()> &work)
{
    work();
    return bestAndMedianSeconds(kRounds, work).median;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();

    std::printf("%-10s %14s %14s %8s\n", "projects", "refresh (s)", "bare work (s)", "ratio");
    for (const int projects : smokeRun() ? std::vector {5} : std::vector {50, 500}) {
        const QString workspace = QDir(root).filePath(QStringLiteral("workspace-%1").arg(projects));
        if (!QDir(workspace).exists())
            makeWorkspace(workspace, projects);
        BenchSession session;
        AppState &state = session.state();
        if (!useWorkspace(state, QUrl::fromLocalFile(workspace), false)) {
            std::fprintf(stderr, "could not attach %s\n", qPrintable(workspace));
            return 1;
        }
        const double refresh = medianSeconds([&] { refreshWorkspace(state); });
        const double bare = medianSeconds([&] { bareWork(workspace); });
        std::printf("%-10d %14.3f %14.3f %8.2f\n", projects, refresh, bare, refresh / bare);
        detachSettings(state);
    }
    return 0;
}

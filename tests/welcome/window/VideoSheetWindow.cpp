// The project window's Video sheet for scripts/screenshots, in the home it is given: the workspace
// "Trips" in ~/Videos with the project "Lisbon" open, two media files (one copied into the video,
// one used in place) and three media folders: a plain one, a Tessaline library and one that is gone;
// the file list expanded. The sheet shows over a plain dark window, as it does over the project
// window.

#include "editor/AppState.h"
#include "fixtures/Await.h"
#include "kit/widgets/DarkTheme.h"
#include "styles/FontRegistry.h"
#include "workspace/MediaFolderCommands.h"
#include "workspace/ProjectCreation.h"
#include "workspace/WorkspaceCommands.h"
#include "workspace/widgets/WorkspaceSheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QToolButton>

namespace {

QString inVideos(const QString &relative)
{
    return QDir::home().filePath(QStringLiteral("Videos/") + relative);
}

MediaAsset mediaFile(const QString &path, MediaKind kind, double duration)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const QUrl url = QUrl::fromLocalFile(path);
    return {QUuid::createUuid(), url, url, kind, duration, QFileInfo(path).fileName()};
}

void fillProject(AppState &state)
{
    if (!fixtures::await(WorkspaceProject::create(state, QStringLiteral("Lisbon"))))
        qFatal("cannot create the project");
    for (const char *folder : {"Footage/Drone", "Footage/Clips Library", "Footage/Old Card"}) {
        QDir().mkpath(inVideos(QString::fromLatin1(folder)));
        if (!addMediaFolder(state, QUrl::fromLocalFile(inVideos(QString::fromLatin1(folder)))))
            qFatal("cannot add a media folder");
    }
    QFile database(inVideos(QStringLiteral("Footage/Clips Library/library.db")));
    database.open(QIODevice::WriteOnly);
    QDir(inVideos(QStringLiteral("Footage/Old Card"))).removeRecursively();
    Project project = state.project();
    for (const MediaAsset &asset :
         {mediaFile(inVideos(QStringLiteral("Trips/projects/Lisbon/media/Tram 28.mov")), MediaKind::video,
                    42.4),
          mediaFile(inVideos(QStringLiteral("Footage/Drone/alfama sunset.mov")), MediaKind::video, 95.2)})
        project.assets.insert(asset.id, asset);
    state.commit(project, QStringLiteral("Import"), std::nullopt, false);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    AppState state;
    if (!useWorkspace(state, QUrl::fromLocalFile(inVideos(QStringLiteral("Trips"))), false))
        return 1;
    fillProject(state);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Lisbon"));
    window.setFixedSize(1280, 800);
    window.show();
    WorkspaceSheet sheet(state, &window);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.mediaToggle()->click();
    sheet.show();
    return application.exec();
}

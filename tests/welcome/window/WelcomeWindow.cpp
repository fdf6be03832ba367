// The welcome window for scripts/screenshots, in the home it is given: the start view with three
// recent workspaces, the last of them missing, and with WELCOME_WINDOW_SHEET set the New Workspace
// sheet over it, after a creation that failed because a folder of that name holds other files.
// With WELCOME_WINDOW_WORKSPACE set it shows an open workspace instead: twelve videos with posters
// of several shapes (one without), three media folders (one missing, one a library), and with the
// value "new-video" the New Video sheet over it, on the structure list.

#include "editor/AppState.h"
#include "fixtures/Builders.h"
#include "kit/widgets/DarkTheme.h"
#include "model/ProjectDocument.h"
#include "platform/AppDefaults.h"
#include "platform/RecentWorkspaces.h"
#include "styles/FontRegistry.h"
#include "workspace/MediaFolderCommands.h"
#include "workspace/WorkspaceCommands.h"
#include "workspace/WorkspaceFolder.h"
#include "workspace/WorkspaceState.h"
#include "workspace/widgets/NewWorkspaceSheet.h"
#include "workspace/widgets/WelcomeView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Writes sample workspaces under the Videos folder of the current home, then shows the welcome
// view over them in a fixed-size window. main first fills the recent list and, if asked, the open
// workspace, so the view is built on an AppState that already holds them. The sheets come later,
// once the window is shown, by setting values in that state. The files and the recent list are
// really written, so a run changes the home and the standard AppDefaults it is started with.
QString inVideos(const QString &relative)
{
    return QDir::home().filePath(QStringLiteral("Videos/") + relative);
}

void rememberThree()
{
    for (const char *present : {"Client Work", "Travel Vlogs"})
        QDir().mkpath(inVideos(QString::fromLatin1(present)));
    // Remembered oldest first: later entries go ahead of it in the recent list, so this one, whose
    // folder is not made above, ends up last.
    Workspace::remember(QUrl::fromLocalFile(inVideos(QStringLiteral("Old Drafts"))), AppDefaults::standard());
    Workspace::remember(QUrl::fromLocalFile(inVideos(QStringLiteral("Client Work"))),
                        AppDefaults::standard());
    Workspace::remember(QUrl::fromLocalFile(inVideos(QStringLiteral("Travel Vlogs"))),
                        AppDefaults::standard());
}

void failOnce(WelcomeView &view)
{
    // This has to be the folder the sheet proposes by itself, since nothing is typed into it
    // before create(); with another path the creation would not meet the file that makes it fail.
    QDir().mkpath(inVideos(QStringLiteral("Vistrel/My Videos")));
    QFile notes(inVideos(QStringLiteral("Vistrel/My Videos/notes.txt")));
    notes.open(QIODevice::WriteOnly);
    notes.close();
    if (auto *sheet = qobject_cast<NewWorkspaceSheet *>(view.newWorkspaceSheet()))
        sheet->create();
}

void writeVideo(const QString &workspace, const QString &name, double seconds, int age, QSize poster, int hue)
{
    const QString folder = QDir(workspace).filePath(QStringLiteral("projects/") + name);
    QDir().mkpath(folder);
    const Project project = make::project({make::track(TrackKind::video, {make::clip(0, seconds)})});
    QFile file(QDir(folder).filePath(QStringLiteral("project.json")));
    file.open(QIODevice::WriteOnly);
    file.write(ProjectDocument(project, QUrl::fromLocalFile(folder)).data().value());
    // The buffered bytes must reach the disk before the time is set: written at close, they would
    // move the modification time back to now. The file also has to be open still for setFileTime
    // to work.
    file.flush();
    file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
    // A default QSize is -1 by -1 and so empty: such a video keeps its project.json and gets no
    // thumbnail.
    if (poster.isEmpty())
        return;
    QImage image(poster, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, poster.width(), poster.height());
    fill.setColorAt(0, QColor::fromHsv(hue, 150, 210));
    // The hue has to stay below 360: for the last video, 319 + 60 = 379 wraps to 19.
    fill.setColorAt(1, QColor::fromHsv((hue + 60) % 360, 200, 70));
    painter.fillRect(image.rect(), fill);
    painter.setPen(QColor(255, 255, 255, 220));
    QFont font;
    font.setPixelSize(poster.width() / 7);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect().adjusted(10, 10, -10, -10),
                     Qt::AlignBottom | Qt::AlignLeft | Qt::TextWordWrap, name);
    painter.end();
    image.save(QDir(folder).filePath(QStringLiteral("thumbnail.png")));
}

void openWorkspace(AppState &state)
{
    const QString workspace = inVideos(QStringLiteral("Travel Vlogs"));
    QDir().mkpath(workspace);
    QFile marker(QDir(workspace).filePath(Workspace::markerName));
    marker.open(QIODevice::WriteOnly);
    marker.write("{}");
    marker.close();
    // Ages are in seconds and grow down the table, from two minutes to about 104 days; 3725
    // seconds is the one length past an hour, 1:02:05.
    const struct
    {
        const char *name;
        double seconds;
        int age;
        QSize poster;
    } videos[] = {
        {"Lisbon in 60 seconds", 61, 120, {270, 480}},
        {"Tram 28", 34, 3'600, {270, 480}},
        {"Night market", 47.5, 7'200, {270, 480}},
        {"Packing list", 22, 90'000, {480, 270}},
        {"Sunrise hike", 58, 200'000, {270, 480}},
        {"Street food ranking", 75, 400'000, {270, 480}},
        {"Ferry to Cacilhas", 18, 700'000, {}},
        {"Before and after: the room", 20, 1'300'000, {270, 480}},
        {"Three cafés", 41, 2'000'000, {270, 480}},
        {"What I spent", 3725, 3'000'000, {270, 270}},
        {"Rainy day edit", 29, 5'000'000, {270, 480}},
        {"Trailer", 15, 9'000'000, {270, 480}},
    };
    int hue = 0;
    for (const auto &video : videos) {
        writeVideo(workspace, QString::fromUtf8(video.name), video.seconds, video.age, video.poster, hue);
        hue = (hue + 29) % 360;
    }
    useWorkspace(state, QUrl::fromLocalFile(workspace), false);
    const QString footage = inVideos(QStringLiteral("Footage/GoPro 2024"));
    const QString library = inVideos(QStringLiteral("Footage/Archive"));
    QDir().mkpath(footage);
    QDir().mkpath(library);
    QFile database(QDir(library).filePath(QStringLiteral("library.db")));
    database.open(QIODevice::WriteOnly);
    database.close();
    const QString gone = inVideos(QStringLiteral("Footage/Old Drive"));
    QDir().mkpath(gone);
    for (const QString &folder : {footage, library, gone}) {
        if (!addMediaFolder(state, QUrl::fromLocalFile(folder)))
            qFatal("cannot add a media folder");
    }
    // Removed after addMediaFolder has taken it while it existed: the state then lists a folder
    // that is gone from the disk.
    QDir(gone).removeRecursively();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    rememberThree();
    AppState state;
    workspaceState(state).recentWorkspaces.set(Workspace::recent(AppDefaults::standard()));
    const QByteArray workspaceScene = qgetenv("WELCOME_WINDOW_WORKSPACE");
    if (!workspaceScene.isEmpty())
        openWorkspace(state);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Vistrel"));
    auto *view = new WelcomeView(state, nullptr);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout hands the view to the window, which deletes it; state is declared before the
    // window and so outlives both.
    layout->addWidget(view);
    window.setFixedSize(960, 640);
    window.show();
    if (workspaceScene == "new-video") {
        qputenv("VISTREL_DEBUG_NEW_VIDEO", "template");
        workspaceState(state).newVideoSheet.set(true);
    }
    // Set but empty is enough here, while the workspace variable must hold some text.
    if (qEnvironmentVariableIsSet("WELCOME_WINDOW_SHEET")) {
        // The flag goes first: failOnce asks the view for its sheet at once, before the event loop
        // runs, and creates nothing if there is none.
        workspaceState(state).newWorkspaceSheet.set(true);
        failOnce(*view);
    }
    return application.exec();
}

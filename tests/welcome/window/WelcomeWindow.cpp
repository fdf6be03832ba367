// The welcome window for scripts/screenshots, in the home it is given: the start view with three
// recent workspaces, the last of them missing, and with WELCOME_WINDOW_SHEET set the New Workspace
// sheet over it, after a creation that failed because a folder of that name holds other files.

#include "app/widgets/DarkTheme.h"
#include "editor/AppState.h"
#include "platform/AppDefaults.h"
#include "platform/RecentWorkspaces.h"
#include "styles/FontRegistry.h"
#include "workspace/widgets/NewWorkspaceSheet.h"
#include "workspace/widgets/WelcomeView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString inVideos(const QString &relative)
{
    return QDir::home().filePath(QStringLiteral("Videos/") + relative);
}

void rememberThree()
{
    for (const char *present : {"Client Work", "Travel Vlogs"})
        QDir().mkpath(inVideos(QString::fromLatin1(present)));
    Workspace::remember(QUrl::fromLocalFile(inVideos(QStringLiteral("Old Drafts"))), AppDefaults::standard());
    Workspace::remember(QUrl::fromLocalFile(inVideos(QStringLiteral("Client Work"))),
                        AppDefaults::standard());
    Workspace::remember(QUrl::fromLocalFile(inVideos(QStringLiteral("Travel Vlogs"))),
                        AppDefaults::standard());
}

void failOnce(WelcomeView &view)
{
    QDir().mkpath(inVideos(QStringLiteral("Vistrel/My Videos")));
    QFile notes(inVideos(QStringLiteral("Vistrel/My Videos/notes.txt")));
    notes.open(QIODevice::WriteOnly);
    notes.close();
    if (auto *sheet = qobject_cast<NewWorkspaceSheet *>(view.newWorkspaceSheet()))
        sheet->create();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    DarkTheme::apply(application);
    FontRegistry::registerBundledFonts();
    rememberThree();
    AppState state;
    state.recentWorkspaces.set(Workspace::recent(AppDefaults::standard()));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Vistrel"));
    auto *view = new WelcomeView(state, nullptr);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    window.setFixedSize(960, 640);
    window.show();
    if (qEnvironmentVariableIsSet("WELCOME_WINDOW_SHEET")) {
        state.newWorkspaceSheet.set(true);
        failOnce(*view);
    }
    return application.exec();
}

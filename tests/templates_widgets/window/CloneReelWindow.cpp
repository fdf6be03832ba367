// The Clone Reel window and the AI settings tab for scripts/screenshots, in the home it is given.
// VISTREL_CLONE_SCENE picks what shows:
// - "tool-missing": no yt-dlp anywhere and no account, so only the tool notice;
// - "sign-in": yt-dlp found, no account;
// - "ready": an empty field and a link offered from the clipboard;
// - "running": a clone waiting for the reel's analysis;
// - "failed": a clone whose analysis the service refused, with "Try Again";
// - "done": a clone started by another caller of the cloner, shown once it has finished;
// - "ai-settings" (titled "AI Settings"): the tab, Firefox chosen, yt-dlp found and ffmpeg not.
// A fake service on 127.0.0.1 answers the analysis and the drafting; yt-dlp is a script that
// brings the movie VISTREL_CLONE_MOVIE names. A running or failed clone's window takes its title
// "Clone Reel" only once the analysis is asked for, so that the screenshot waits past the fetch.

#include "account/AISettings.h"
#include "account/AccountTokenStore.h"
#include "app/WireProgram.h"
#include "app/widgets/KeptWindow.h"
#include "editor/AppState.h"
#include "fixtures/FakeRelay.h"
#include "kit/widgets/DarkTheme.h"
#include "platform/Async.h"
#include "styles/FontRegistry.h"
#include "templates/ReelCloneFixture.h"
#include "templates/ReelCloner.h"
#include "templates/ReelDownloader.h"
#include "templates/TemplateServices.h"
#include "templates/widgets/AISettingsView.h"
#include "templates/widgets/CloneReelView.h"
#include "workspace/WorkspaceCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

const QString reelLink = QStringLiteral("https://www.instagram.com/reel/C0ffee/");

// An executable script `name` in `folder` running `body`.
void writeScript(const QString &folder, const QString &name, const QString &body)
{
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(("#!/bin/sh\n" + body + u'\n').toUtf8());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// yt-dlp bringing the movie into the folder of its output template.
QString ytDlpBody()
{
    return QStringLiteral("for a; do [ \"$prev\" = -o ] && out=\"$a\"; prev=\"$a\"; done\n"
                          "cp '%1' \"$(dirname \"$out\")/reel.mp4\"\n"
                          "printf '%s\\n' '{\"title\":\"Dog walk day\",\"duration\":8}'")
        .arg(qEnvironmentVariable("VISTREL_CLONE_MOVIE"));
}

HttpAnswer answerFor(const QString &scene, const HttpRequest &request)
{
    if (clonefixture::isDraft(request))
        return HttpAnswer::json(200, clonefixture::draftReply());
    if (scene == QLatin1String("running"))
        return {200, {}, {}, HttpAnswer::Behaviour::stall};
    if (scene == QLatin1String("failed"))
        return HttpAnswer::json(503, R"({"error":"The analysis service is busy. Try again in a minute."})");
    return HttpAnswer::json(200, clonefixture::generateReply(clonefixture::analysisText()));
}

// Clones the reel, then shows the window: the screenshot is taken once the clone has ended.
QCoro::Task<> cloneElsewhere(AppState &state, QWidget &window)
{
    co_await cloner(state).clone(reelLink, std::nullopt, state);
    window.show();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    wireProgram();
    const QString scene = qEnvironmentVariable("VISTREL_CLONE_SCENE", QStringLiteral("ready"));
    FakeRelay relay;
    if (!relay.listen())
        return 1;
    relay.answerWith([scene](const HttpRequest &request) { return answerFor(scene, request); });
    qputenv("QUENLO_API", relay.base().toUtf8());
    qputenv("SHELL", "/bin/false");

    QTemporaryDir scratch;
    const QString tools = scratch.filePath(QStringLiteral("bin"));
    QDir().mkpath(tools);
    // ffmpeg comes from /usr/bin, and so would the computer's own yt-dlp.
    const bool toolsOnly = scene == QLatin1String("tool-missing") || scene == QLatin1String("ai-settings");
    ReelDownloader::replaceSearchDirectories(toolsOnly ? QStringList {tools}
                                                       : QStringList {tools, QStringLiteral("/usr/bin")});
    if (scene != QLatin1String("tool-missing"))
        writeScript(tools, QStringLiteral("yt-dlp"), ytDlpBody());
    if (scene != QLatin1String("tool-missing") && scene != QLatin1String("sign-in")
        && !AccountTokenStore::save(QStringLiteral("scene-token")))
        return 1;

    AppState state;
    if (!useWorkspace(state, QUrl::fromLocalFile(scratch.filePath(QStringLiteral("Reels"))), false).ok())
        return 1;

    if (scene == QLatin1String("ai-settings")) {
        aiSettings(state).cookiesBrowser.set(QStringLiteral("firefox"));
        auto *view = new AISettingsView(aiSettings(state));
        KeptWindow window(QStringLiteral("AI Settings"), QSize(600, 420), KeptWindow::Sizing::fixed, view);
        window.show();
        return application.exec();
    }

    auto *view = new CloneReelView(state);
    KeptWindow window(QStringLiteral("Clone Reel"), QSize(440, 420), KeptWindow::Sizing::fixed, view);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (scene == QLatin1String("ready"))
        QGuiApplication::clipboard()->setText(QStringLiteral("  https://www.instagram.com/reel/DaNc3/ \n"));
    if (scene == QLatin1String("running") || scene == QLatin1String("failed")) {
        view->linkField()->setText(reelLink);
        QObject::connect(view, &CloneReelView::toolsChecked, view, &CloneReelView::start,
                         Qt::SingleShotConnection);
        window.setWindowTitle(QStringLiteral("Clone Reel (fetching)"));
        relay.answerWith([&window, scene](const HttpRequest &request) {
            if (!clonefixture::isDraft(request))
                window.setWindowTitle(QStringLiteral("Clone Reel"));
            return answerFor(scene, request);
        });
    }
    if (scene == QLatin1String("done"))
        Async::detach(cloneElsewhere(state, window));
    else
        window.show();
    return application.exec();
}

// The windows around the project window: welcome (without and with a workspace) and its two sheets,
// Settings on each of its tabs, and Clone Reel in its setup, while it runs and once it failed.
#include "SceneTest.h"
#include "Scenes.h"
#include "account/AccountTokenStore.h"
#include "account/widgets/AccountButton.h"
#include "account/widgets/WrappingText.h"
#include "app/widgets/AppDelegate.h"
#include "app/widgets/KeptWindow.h"
#include "editor/SettingsTab.h"
#include "editor/SheetState.h"
#include "fixtures/MediaFixtures.h"
#include "templates/ReelCloner.h"
#include "templates/ReelDownloader.h"
#include "templates/widgets/CloneProgressPanel.h"
#include "templates/widgets/CloneReelView.h"
#include "templates/widgets/CloneSetupNotice.h"
#include "workspace/WorkspaceState.h"
#include "workspace/widgets/NewVideoSheet.h"
#include "workspace/widgets/StartCard.h"
#include "workspace/widgets/TemplateList.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

using WindowScenes = SceneTest;

TEST_F(WindowScenes, welcomeWithoutAndWithAWorkspaceAndItsSheets)
{
    KeptWindow &empty = studio->welcomeWithoutWorkspace();
    screens::shoot(QStringLiteral("welcome-empty"), empty);
    QSet<QWidget *> before = screens::shownWindows();
    workspaceState(state()).newWorkspaceSheet.set(true);
    QWidget *sheet = screens::newWindow(before);
    ASSERT_TRUE(sheet) << "No New Workspace sheet";
    screens::shoot(QStringLiteral("new-workspace-sheet"), *sheet);
    studio->clearScreen();
    shootMenuBar(QStringLiteral("welcome"), empty);

    KeptWindow &welcome = studio->welcomeWithWorkspace();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return workspaceState(state()).workspaceProjects().size() >= 2; }, 30000));
    screens::shoot(QStringLiteral("welcome-workspace"), welcome);
    before = screens::shownWindows();
    workspaceState(state()).newVideoSheet.set(true);
    sheet = screens::newWindow(before);
    ASSERT_TRUE(sheet) << "No New Video sheet";
    screens::shoot(QStringLiteral("new-video-sheet"), *sheet);
    auto *newVideo = qobject_cast<NewVideoSheet *>(sheet);
    ASSERT_TRUE(newVideo);
    QTest::mouseClick(newVideo->templateCard(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return newVideo->templateList()->isVisible(); }, 10000))
        << "No structure list";
    screens::shoot(QStringLiteral("new-video-sheet-structures"), *sheet);
    studio->clearScreen();
    shootMenuBar(QStringLiteral("welcome-workspace"), welcome);
    // The sidebar's footer; the start view's button stays behind the workspace.
    AccountButton *account = nullptr;
    for (AccountButton *button : welcome.findChildren<AccountButton *>()) {
        if (button->isVisible())
            account = button;
    }
    ASSERT_TRUE(account);
    EXPECT_TRUE(screens::shootPopup(QStringLiteral("welcome-account-panel"), [&] { account->click(); }));
}

TEST_F(WindowScenes, settingsOnEveryTab)
{
    studio->welcomeWithWorkspace();
    const std::pair<SettingsTab, const char *> tabs[]
        = {{SettingsTab::account, "account"},        {SettingsTab::transcription, "transcription"},
           {SettingsTab::keywords, "keywords"},      {SettingsTab::styles, "subtitle-styles"},
           {SettingsTab::textStyles, "text-styles"}, {SettingsTab::ai, "ai"}};
    for (const auto &[tab, name] : tabs) {
        sheetState(state()).settingsTab.set(tab);
        studio->delegate().showSettings();
        KeptWindow *settings = studio->delegate().settingsWindow();
        ASSERT_TRUE(settings);
        screens::shoot(QStringLiteral("settings-") + QLatin1String(name), *settings);
    }
    studio->delegate().settingsWindow()->close();
}

// A yt-dlp that brings a movie wherever it is told to write the reel.
void installYtDlp(const QString &folder)
{
    QFile script(folder + QStringLiteral("/yt-dlp"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n"
                                "for a; do [ \"$prev\" = -o ] && out=\"$a\"; prev=\"$a\"; done\n"
                                "cp '%1' \"$(dirname \"$out\")/reel.mp4\"\n"
                                "printf '%s\\n' '{\"title\":\"Tram ride\",\"duration\":10}'\n")
                     .arg(fixtures::media(QStringLiteral("ten-seconds.mp4")))
                     .toUtf8());
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(WindowScenes, cloneReelInItsSetupWhileItRunsAndOnceItFailed)
{
    studio->welcomeWithWorkspace();
    // Setup: no yt-dlp anywhere and no account.
    ReelDownloader::replaceSearchDirectories({studio->tools()});
    studio->delegate().showCloneReel();
    KeptWindow *window = studio->delegate().cloneWindow();
    ASSERT_TRUE(window);
    auto *view = window->findChild<CloneReelView *>();
    ASSERT_TRUE(view);
    view->checkTools();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->setupNotice()->isVisible(); }, 30000))
        << "No notice of the missing tool";
    screens::shoot(QStringLiteral("clone-reel-setup"), *window);

    // Running: yt-dlp found, signed in, and the analysis the service never answers.
    installYtDlp(studio->tools());
    ASSERT_TRUE(AccountTokenStore::save(QStringLiteral("scene-token")).ok());
    studio->relay().answerWith(
        [](const HttpRequest &) { return HttpAnswer {200, {}, {}, HttpAnswer::Behaviour::stall}; });
    view->linkField()->setText(QStringLiteral("https://www.instagram.com/reel/C0ffee/"));
    view->checkTools();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->canClone(); }, 30000)) << "yt-dlp was not found";
    view->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !studio->relay().requests().isEmpty(); }, 120000))
        << "The clone never asked for the analysis";
    ASSERT_TRUE(view->progress()->isVisible());
    screens::shoot(QStringLiteral("clone-reel-progress"), *window);

    // Failed: the service refuses the analysis.
    view->cancelButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cloner(state()).isRunning(); }, 30000));
    studio->relay().answerWith([](const HttpRequest &) {
        return HttpAnswer::json(503, R"({"error":"The analysis service is busy. Try again in a minute."})");
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->canClone(); }, 10000));
    view->start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !cloner(state()).isRunning() && view->errorLine()->isVisible(); }, 120000))
        << "The clone did not fail";
    screens::shoot(QStringLiteral("clone-reel-failed"), *window);

    window->close();
    AccountTokenStore::clear();
    QFile::remove(studio->tools() + QStringLiteral("/yt-dlp"));
    ReelDownloader::replaceSearchDirectories({studio->tools(), QStringLiteral("/usr/bin")});
}

} // namespace

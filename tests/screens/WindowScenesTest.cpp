// The windows around the project window: welcome (without a workspace, with recent ones, and with a
// workspace) and its two sheets, the New Workspace sheet refusing a folder; Settings on each of its
// tabs, with a style open in each style editor; the account signed in and failing; and Clone Reel
// in its setup (no tool, then no account), ready with a link offered, while it runs, once it failed
// and once it is done.
#include "SceneTest.h"
#include "Scenes.h"
#include "account/AISettings.h"
#include "account/AccountStore.h"
#include "account/AccountTokenStore.h"
#include "account/widgets/AccountButton.h"
#include "app/widgets/AppDelegate.h"
#include "app/widgets/window/KeptWindow.h"
#include "app/widgets/window/ProjectWindow.h"
#include "editor/state/SettingsTab.h"
#include "editor/state/SheetState.h"
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "kit/widgets/text/WrappingText.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/preferences/RecentWorkspaces.h"
#include "styles/widgets/StyleListModel.h"
#include "styles/widgets/StylesWindowView.h"
#include "templates/ReelCloneFixture.h"
#include "templates/ReelCloner.h"
#include "templates/ReelDownloader.h"
#include "templates/TemplateServices.h"
#include "templates/widgets/CloneProgressPanel.h"
#include "templates/widgets/CloneReelView.h"
#include "templates/widgets/CloneSetupNotice.h"
#include "viewer/GuideSwitches.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/sheets/NewVideoSheet.h"
#include "workspace/widgets/sheets/NewWorkspaceSheet.h"
#include "workspace/widgets/sheets/StartCard.h"
#include "workspace/widgets/sheets/TemplateList.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using WindowScenes = SceneTest;

// Two passes over the welcome window, each begun by the Studio method that brings the editor to
// its starting point, with clearScreen() after each pass's sheets so that the menu bar is shot
// without them. The sheets are opened by setting their flags in the workspace state, not through a
// menu or button.
TEST_F(WindowScenes, welcomeWithoutAndWithAWorkspaceAndItsSheets)
{
    KeptWindow &empty = studio->welcomeWithoutWorkspace();
    screens::shoot(QStringLiteral("welcome-empty"), empty);
    // The windows on screen are noted before the flag is set; taken afterwards, the set could
    // already hold the sheet, and nothing would count as new.
    QSet<QWidget *> before = screens::shownWindows();
    workspaceState(state()).newWorkspaceSheet.set(true);
    // The cast gives null both when no window came and when a window of another class did, so the
    // one assertion below covers both.
    auto *newWorkspace
        = qobject_cast<NewWorkspaceSheet *>(screens::newWindow(before, NewWorkspaceSheet::staticMetaObject));
    ASSERT_TRUE(newWorkspace) << "No New Workspace sheet";
    screens::shoot(QStringLiteral("new-workspace-sheet"), *newWorkspace);
    // A folder of the chosen name that holds other files is refused.
    const QString taken
        = QDir(newWorkspace->parentFolder().toLocalFile()).filePath(newWorkspace->nameField()->text());
    // The path is put together from the sheet's own parent folder and name field, so create() runs
    // into exactly this folder whatever name the sheet proposes.
    QDir().mkpath(taken);
    // The unnamed QFile creates an empty notes.txt and is closed at the end of the statement. The
    // file's presence is what counts, not its content.
    QFile(QDir(taken).filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    newWorkspace->create();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !newWorkspace->problem().isEmpty(); }, 10000))
        << "A folder of other files was taken";
    screens::shoot(QStringLiteral("new-workspace-sheet-refused"), *newWorkspace);
    // The folder goes once the refusal is shot, so that it does not stay behind in the parent
    // folder and get the same name refused again.
    QDir(taken).removeRecursively();
    studio->clearScreen();
    shootMenuBar(QStringLiteral("welcome"), empty);

    KeptWindow &welcome = studio->welcomeWithWorkspace();
    // The list fills while the event loop runs, so the picture waits until at least ten videos are
    // in it; shot earlier, it would show a list of varying length.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return workspaceState(state()).workspaceProjects().size() >= Studio::workspaceVideos; },
        30000));
    screens::shoot(QStringLiteral("welcome-workspace"), welcome);
    // Noted afresh, because the welcome window has changed state and the earlier set dates from
    // before the first sheet.
    before = screens::shownWindows();
    workspaceState(state()).newVideoSheet.set(true);
    auto *newVideo
        = qobject_cast<NewVideoSheet *>(screens::newWindow(before, NewVideoSheet::staticMetaObject));
    ASSERT_TRUE(newVideo) << "No New Video sheet";
    screens::shoot(QStringLiteral("new-video-sheet"), *newVideo);
    // The card gets a real click at its centre, and the list is awaited rather than expected at
    // once.
    QTest::mouseClick(newVideo->templateCard(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return newVideo->templateList()->isVisible(); }, 10000))
        << "No structure list";
    screens::shoot(QStringLiteral("new-video-sheet-structures"), *newVideo);
    studio->clearScreen();
    shootMenuBar(QStringLiteral("welcome-workspace"), welcome);
    // The sidebar's footer; the start view's button stays behind the workspace.
    AccountButton *account = nullptr;
    // findChildren() also returns buttons on hidden pages. isVisible() is true only when every
    // parent shows as well, which leaves out the start view's button; with no visible button the
    // pointer stays null and the assertion stops the test.
    for (AccountButton *button : welcome.findChildren<AccountButton *>()) {
        if (button->isVisible())
            account = button;
    }
    ASSERT_TRUE(account);
    EXPECT_TRUE(screens::shootPopup(QStringLiteral("welcome-account-panel"), [&] { account->click(); }));
}

// Three recent workspaces, the last of them gone.
TEST_F(WindowScenes, welcomeWithRecentWorkspaces)
{
    KeptWindow &welcome = studio->welcomeWithoutWorkspace();
    // Holds the three folders and deletes them when the test ends, so it has to live until the
    // picture is taken.
    QTemporaryDir videos;
    QList<QUrl> recent;
    // Each folder is made before it is remembered, and the names are remembered in this order,
    // "Old Drafts" first.
    for (const char *name : {"Old Drafts", "Client Work", "Cooking Channel"}) {
        recent.append(QUrl::fromLocalFile(videos.filePath(QLatin1String(name))));
        QDir().mkpath(recent.last().toLocalFile());
        Workspace::remember(recent.last(), AppDefaults::standard());
    }
    // Removed only after it was remembered, so the list has an entry whose folder no longer
    // exists.
    QDir(recent.first().toLocalFile()).removeRecursively();
    // remember() was given only the defaults, so the state the window shows is read again from
    // them by hand.
    workspaceState(state()).recentWorkspaces.set(Workspace::recent(AppDefaults::standard()));
    screens::shoot(QStringLiteral("welcome-recent"), welcome);
    // The standard defaults outlive this test while the folders do not. Without this, later scenes
    // could list three workspaces that are gone, and the state has to be read again for the same
    // reason as above.
    for (const QUrl &folder : recent)
        Workspace::forget(folder, AppDefaults::standard());
    workspaceState(state()).recentWorkspaces.set(Workspace::recent(AppDefaults::standard()));
}

TEST_F(WindowScenes, settingsOnEveryTab)
{
    studio->welcomeWithWorkspace();
    // The second value ends the picture's name: the styles tab, for example, is shot as
    // "settings-subtitle-styles".
    const std::pair<SettingsTab, const char *> tabs[]
        = {{SettingsTab::account, "account"},        {SettingsTab::transcription, "transcription"},
           {SettingsTab::keywords, "keywords"},      {SettingsTab::styles, "subtitle-styles"},
           {SettingsTab::textStyles, "text-styles"}, {SettingsTab::ai, "ai"}};
    for (const auto &[tab, name] : tabs) {
        // The tab is chosen before the window is asked for, so that it is already the current one
        // when the window is shot. The window stays open from one tab to the next and is closed
        // once, after the loop.
        sheetState(state()).settingsTab.set(tab);
        studio->delegate().showSettings();
        KeptWindow *settings = studio->delegate().settingsWindow();
        ASSERT_TRUE(settings);
        screens::shoot(QStringLiteral("settings-") + QLatin1String(name), *settings);
    }
    studio->delegate().settingsWindow()->close();
}

// The view of the style list on the tab that shows.
StylesWindowView *shownStyles(QWidget &settings)
{
    // The settings window can hold several of these views, so the visible one is picked. The
    // result is null while none shows, and the caller polls on that.
    for (StylesWindowView *view : settings.findChildren<StylesWindowView *>()) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}

// A caption style and a text favourite open in their editors, the text under the Reels guide.
TEST_F(WindowScenes, styleEditorsOfBothStyleTabs)
{
    studio->welcomeWithWorkspace();
    const struct
    {
        SettingsTab tab;
        const char *style;
        const char *name;
    } editors[] = {{SettingsTab::styles, "Soft Pill", "settings-subtitle-style-editor"},
                   {SettingsTab::textStyles, "Bubble", "settings-text-style-editor"}};
    // The guide switch is not tied to this window, so its value is kept here and put back after
    // the loop; otherwise the guide would show in the pictures of other scenes.
    const bool reels = GuideSwitches::isOn(ReelSurface::reelsUI);
    GuideSwitches::set(ReelSurface::reelsUI, true);
    for (const auto &editor : editors) {
        sheetState(state()).settingsTab.set(editor.tab);
        studio->delegate().showSettings();
        KeptWindow *settings = studio->delegate().settingsWindow();
        ASSERT_TRUE(settings);
        StylesWindowView *view = nullptr;
        // The lambda assigns the view as it tests it, so once the wait succeeds the pointer is the
        // view found by the last poll.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (view = shownStyles(*settings)) != nullptr; }, 10000))
            << editor.name;
        const QAbstractItemModel &rows = *view->list()->model();
        // The style is looked up by the name its row displays but selected by the id the row
        // carries. The loop does not stop at a match, so of two styles with one name the later row
        // would end up selected.
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (rows.index(row, 0).data().toString() == QLatin1String(editor.style))
                view->select(rows.index(row, 0).data(StyleListModel::idRole).toUuid());
        }
        ASSERT_TRUE(view->selected()) << "No style " << editor.style;
        screens::shoot(QLatin1String(editor.name), *settings);
    }
    GuideSwitches::set(ReelSurface::reelsUI, reels);
    studio->delegate().settingsWindow()->close();
}

// The account signed in, then while the service fails: the toolbar's panel and the Settings tab.
TEST_F(WindowScenes, accountSignedInAndFailing)
{
    ProjectWindow &window = studio->emptyVideo();
    AccountStore &store = AccountStore::shared();
    // Set before connect(), so that the first request already finds its answer. The request is not
    // looked at: whatever is asked gets this account, and the token's value plays no part.
    studio->relay().answerWith([](const HttpRequest &) {
        return HttpAnswer::json(
            200,
            R"({"user":{"id":"u1","email":"ann.lee@example.com","name":"Ann Marie Lee"},"app":"vist",)"
            R"("device":{"id":"d1","app":"vist","name":"Ann's workstation"}})");
    });
    store.connect(QStringLiteral("scene-token"));
    // A filled cache alone is not enough: while a refresh is still running, the picture could
    // catch the panel in between.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.cache().has_value() && !store.refreshing(); }, 30000))
        << "Not signed in: " << qPrintable(store.lastError().value_or(QString()));
    // Used for both states, the suffix telling the pictures apart, as in "account-panel-error" and
    // "settings-account-error". An ASSERT in here leaves only the lambda, and the test goes on
    // after the call.
    const auto shootAccount = [&](const QString &suffix) {
        auto *button = window.findChild<AccountButton *>();
        ASSERT_TRUE(button);
        EXPECT_TRUE(screens::shootPopup(QStringLiteral("account-panel-") + suffix, [&] { button->click(); }));
        sheetState(state()).settingsTab.set(SettingsTab::account);
        studio->delegate().showSettings();
        screens::shoot(QStringLiteral("settings-account-") + suffix, *studio->delegate().settingsWindow());
        studio->delegate().settingsWindow()->close();
    };
    shootAccount(QStringLiteral("signed-in"));
    // Opening the panel and the tab may start a refresh of their own; a refresh asked meanwhile is
    // folded into it and would be answered by the working service.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.refreshing(); }, 30000))
        << "The panel's refresh never ended";

    studio->relay().answerWith([](const HttpRequest &) {
        return HttpAnswer::json(
            503,
            R"({"error":"The account service is down for maintenance until 14:00 UTC. Try again later."})");
    });
    store.refresh();
    // Both conditions are needed: the error shows that the 503 was seen, and the end of the
    // refresh that the panel is at rest.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.lastError().has_value() && !store.refreshing(); }, 30000))
        << "The service's failure was not seen";
    shootAccount(QStringLiteral("error"));
    // The store is shared by the whole process, so the account is taken out again for the scenes
    // that follow.
    store.disconnect();
}

// A yt-dlp that brings a movie wherever it is told to write the reel.
void installYtDlp(const QString &folder)
{
    // The script walks through its arguments, remembering the one before, and takes the argument
    // after -o as the output path. Given "-o /tmp/a/x", it copies the fixture movie to
    // /tmp/a/reel.mp4, then prints one line of JSON with a title and a duration. arg() fills in %1
    // only; the %s is left for the shell's printf.
    QFile script(folder + QStringLiteral("/yt-dlp"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n"
                                "for a; do [ \"$prev\" = -o ] && out=\"$a\"; prev=\"$a\"; done\n"
                                "cp '%1' \"$(dirname \"$out\")/reel.mp4\"\n"
                                "printf '%s\\n' '{\"title\":\"Tram ride\",\"duration\":10}'\n")
                     .arg(fixtures::media(QStringLiteral("ten-seconds.mp4")))
                     .toUtf8());
    // Without the execute bit the script could not be started. The file is closed when the
    // function returns, which must come before anyone runs it, since Linux refuses to execute a
    // file that is open for writing.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// One clone window is taken through its states in order, and each stage builds on what the one
// before left: the tool, then the token, then the link in the field. The token, search folders and
// clipboard lie outside the window.
TEST_F(WindowScenes, cloneReelInItsSetupWhileItRunsOnceItFailedAndDone)
{
    studio->welcomeWithWorkspace();
    // Setup: no yt-dlp anywhere and no account.
    AccountTokenStore::clear();
    // Only the suite's own folder is searched, so a yt-dlp installed on the machine cannot spoil
    // the picture of the missing tool.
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

    // yt-dlp found and no account; the AI tab of Settings sees it, and no ffmpeg beside it.
    installYtDlp(studio->tools());
    // The script appeared after the last check, so the view is told to look again. The same call
    // follows the later changes to the token and folders.
    view->checkTools();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->setupNotice()->signInPart()->isVisible(); }, 30000))
        << "No notice of the missing account";
    screens::shoot(QStringLiteral("clone-reel-sign-in"), *window);
    // The browser setting is changed only for the picture of the AI tab, and its old value is put
    // back straight afterwards.
    const QString browser = aiSettings(state()).cookiesBrowser();
    aiSettings(state()).cookiesBrowser.set(QStringLiteral("firefox"));
    sheetState(state()).settingsTab.set(SettingsTab::ai);
    studio->delegate().showSettings();
    screens::shoot(QStringLiteral("settings-ai-tools"), *studio->delegate().settingsWindow());
    studio->delegate().settingsWindow()->close();
    aiSettings(state()).cookiesBrowser.set(browser);
    // From here on system tools can be found too. The suite's folder stays first, so its yt-dlp
    // comes before one in /usr/bin.
    ReelDownloader::replaceSearchDirectories({studio->tools(), QStringLiteral("/usr/bin")});

    // Ready: signed in, the field empty and a link offered from the clipboard.
    ASSERT_TRUE(AccountTokenStore::save(QStringLiteral("scene-token")).ok());
    // The blanks and the line break around the link are deliberate: the offer has to appear in
    // spite of them.
    QGuiApplication::clipboard()->setText(QStringLiteral("  https://www.instagram.com/reel/DaNc3/ \n"));
    view->refreshClipboard();
    view->checkTools();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->clipboardOffer()->isVisible() && !view->setupNotice()->isVisible(); }, 30000))
        << "No link offered";
    screens::shoot(QStringLiteral("clone-reel-ready"), *window);

    // Running: the analysis the service never answers.
    studio->relay().answerWith(
        [](const HttpRequest &) { return HttpAnswer {200, {}, {}, HttpAnswer::Behaviour::stall}; });
    view->linkField()->setText(QStringLiteral("https://www.instagram.com/reel/C0ffee/"));
    view->checkTools();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->canClone(); }, 30000)) << "yt-dlp was not found";
    view->start();
    // A request at the relay means that the clone is past the download and now waits for an answer
    // that never comes, so the progress stays put for the picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !studio->relay().requests().isEmpty(); }, 120000))
        << "The clone never asked for the analysis";
    ASSERT_TRUE(view->progress()->isVisible());
    screens::shoot(QStringLiteral("clone-reel-progress"), *window);

    // Failed: the service refuses the analysis.
    view->cancelButton()->click();
    // The cancelled run has to be over before the answers change; otherwise the stalled run and
    // the new one could overlap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cloner(state()).isRunning(); }, 30000));
    studio->relay().answerWith([](const HttpRequest &) {
        return HttpAnswer::json(503, R"({"error":"The analysis service is busy. Try again in a minute."})");
    });
    // The link is still in the field from the run before, so the view can start again without
    // being given one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->canClone(); }, 10000));
    view->start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !cloner(state()).isRunning() && view->errorLine()->isVisible(); }, 120000))
        << "The clone did not fail";
    screens::shoot(QStringLiteral("clone-reel-failed"), *window);

    // Done: a clone that another caller started, ended while the window shows it.
    studio->relay().answerWith([](const HttpRequest &request) {
        // The clone asks for more than one thing, so the answer depends on the request: a draft
        // request gets the draft reply, and anything else the analysis.
        return HttpAnswer::json(200,
                                clonefixture::isDraft(request)
                                    ? clonefixture::draftReply()
                                    : clonefixture::generateReply(clonefixture::analysisText()));
    });
    // Started on the cloner itself, not with the view's start(). await() returns once the clone
    // has ended, and an empty result means failure, for which the cloner's error is printed.
    const std::optional<QUrl> made = fixtures::await(cloner(state()).clone(
        QStringLiteral("https://www.instagram.com/reel/C0ffee/"), std::nullopt, state()));
    ASSERT_TRUE(made) << qPrintable(cloner(state()).error().value_or(QString()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->progress()->isVisible(); }, 10000));
    // The cloned video opens in the project window; the window is seen again, over it.
    window->raise();
    window->activateWindow();
    screens::shoot(QStringLiteral("clone-reel-done"), *window);

    window->close();
    AccountTokenStore::clear();
    // Removed so that a scene that needs the tool to be missing finds the folder without it.
    QFile::remove(studio->tools() + QStringLiteral("/yt-dlp"));
    ReelDownloader::replaceSearchDirectories({studio->tools(), QStringLiteral("/usr/bin")});
}

} // namespace

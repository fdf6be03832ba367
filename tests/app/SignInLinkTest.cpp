// The desktop hands "vistrel:" sign-in links to a new vistrel process, which forwards them to the
// running editor of the profile, where the sign-in's verifier lives. Here the editor's ear and its
// account store run in this process and the real executable is the later launch.
#include "account/AccountStore.h"
#include "account/AccountTokenStore.h"
#include "app/InstanceFiles.h"
#include "app/InstanceServer.h"
#include "app/OpenRouting.h"
#include "app/SingleInstance.h"
#include "client/ProfileLock.h"
#include "fixtures/EditorProcess.h"
#include "fixtures/NetworkIdle.h"
#include "fixtures/RelayEnvironment.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Follows a sign-in link from a launched process to the account store, and checks the desktop
// entry that makes such links arrive. The first test holds the profile's lock and socket itself,
// so the launched executable finds an editor already there and passes its argument on, and the
// fixture relay then answers the store's requests. The desktop entry tests run external tools
// through runTool and look at the files these leave in temporary folders. The last test asks the
// routing rule directly, without a process.
const QByteArray identity = kIdentityAnswer;

struct ToolRun
{
    // Stays -1 for a tool that did not finish, so a check for 0 fails then too.
    int exitCode = -1;
    QString output;
};

// Runs the tool to its end and returns its exit code with all it printed. A tool that cannot
// start, or takes over 60 seconds, gives -1 and the reason as output.
ToolRun runTool(const QString &program, const QStringList &arguments,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Error text joins the output, so a failed check can print it; an exact comparison of the
    // output therefore also fails on a stray warning.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {-1, QStringLiteral("did not finish: ") + process.errorString()};
    // Trimming drops the final line break, which lets a one-line answer be compared as a whole.
    return {process.exitCode(), QString::fromUtf8(process.readAll()).trimmed()};
}

TEST(SignInLink, ALinkOpenedAsItsOwnProcessReachesTheEditorsStore)
{
    EditorProcess link;
    const QString support = link.supportFolder();
    // Both paths come from the folders of the process launched below, with no profile name, so
    // that both sides meet at the same lock and socket.
    SingleInstance::Claim editor = SingleInstance::claim(
        {}, {}, QString::fromStdString(ProfileLock::pathIn(link.lockFolder().toStdString(), std::nullopt)),
        InstanceFiles::socketPathIn(support, std::nullopt));
    ASSERT_EQ(editor.role, SingleInstance::Claim::Role::primary);
    ASSERT_TRUE(editor.listener);
    InstanceServer server(*editor.listener);

    // A path ending in /v1/me gets the identity; any other request gets the token, whatever it
    // asks.
    relay().answerWith([](const HttpRequest &request) {
        return request.path().endsWith("/v1/me") ? HttpAnswer::json(200, identity)
                                                 : HttpAnswer::json(200, R"({"token":"linked-token"})");
    });
    // The callback that takes a URL does nothing, so an address the store hands to it goes
    // nowhere.
    AccountStore store(AccountStore::Environment {{}, [](const QUrl &) { }});
    // Connected before the link is launched, so the forwarded arguments find a receiver. With an
    // empty list, value(0) yields an empty string instead of reading past the end.
    QObject::connect(&server, &InstanceServer::launched, &store,
                     [&store](const QStringList &arguments) { store.handle(arguments.value(0)); });
    // The sign-in has to be under way in this store before the link arrives, as the link brings
    // only the code.
    store.signInInBrowser(Connect::Mode::start);

    ASSERT_TRUE(link.start({QStringLiteral("vistrel://connect?code=abc")}));
    const EditorProcess::Outcome outcome = link.finish(60000);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    // A cached account alone is not enough: the wait also lasts until no refresh is running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.cache() && !store.refreshing(); }, 30000));
    EXPECT_EQ(store.token(), QString("linked-token"));
    // The first request the relay received must carry the code from the link, which shows that the
    // argument crossed the process boundary intact.
    EXPECT_TRUE(relay().requests().value(0).body.contains(R"("code":"abc")"));
    fixtures::awaitNetworkIdle();
    store.disconnect();
}

TEST(SignInLink, TheDesktopEntryIsValidAndRegistersAsTheLinksHandler)
{
    const QString source = QStringLiteral(VISTREL_SOURCE_DIR);
    const ToolRun validated = runTool("desktop-file-validate", {source + "/resources/vistrel.desktop"});
    EXPECT_EQ(validated.exitCode, 0) << qPrintable(validated.output);

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Home, data and config all point into the temporary folder, so the registration lands there
    // and not in the account of whoever runs the tests.
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    const ToolRun registered
        = runTool(source + "/scripts/register-desktop", {QStringLiteral(VISTREL_EXECUTABLE)}, environment);
    ASSERT_EQ(registered.exitCode, 0) << qPrintable(registered.output);
    const QString entry = home.filePath("data/applications/vistrel.desktop");
    // The registered entry is a file of its own, so it is validated again after the source one.
    EXPECT_EQ(runTool("desktop-file-validate", {entry}).exitCode, 0);
    // The query needs the same environment as the registration, or it would report the default
    // handler of the real desktop.
    EXPECT_EQ(runTool("xdg-mime", {"query", "default", "x-scheme-handler/vistrel"}, environment).output,
              "vistrel.desktop");
    EXPECT_TRUE(QFile::exists(home.filePath("data/mime/application/x-vistrel-project.xml")));
    EXPECT_TRUE(QFile::exists(home.filePath("data/icons/hicolor/scalable/apps/vistrel.svg")));
}

// A launcher finds the program's icon by the entry's Icon= name in the hicolor theme, as an install
// lays them out.
TEST(DesktopEntry, TheInstalledEntryNamesAnIconTheInstallPutsInTheHicolorTheme)
{
    QTemporaryDir prefix;
    // Only the "desktop" component is installed, and the prefix given here replaces the one the
    // build was configured with.
    const ToolRun installed = runTool("cmake",
                                      {"--install", QStringLiteral(VISTREL_BUILD_DIR), "--prefix",
                                       prefix.path(), "--component", "desktop"});
    ASSERT_EQ(installed.exitCode, 0) << qPrintable(installed.output);
    QFile entry(prefix.filePath("share/applications/vistrel.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    // The whole line has to match, so "Icon=vistrel.svg" would fail. The bare name is what pairs
    // the entry with vistrel.svg in the theme folder.
    EXPECT_TRUE(lines.contains(QStringLiteral("Icon=vistrel")));
    QFile icon(prefix.filePath("share/icons/hicolor/scalable/apps/vistrel.svg"));
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    EXPECT_TRUE(icon.readAll().contains("<svg"));
}

TEST(SignInLink, TheShellOffersOnlyTheArgumentAsWritten)
{
    // With a token stored, the answers below would not be those of a signed-out account, so the
    // test stops here.
    ASSERT_FALSE(AccountTokenStore::load());
    EXPECT_FALSE(OpenRouting::accountStoreHandles({}));
    // The scheme is matched in lower case only, while a link without a code, as in the last check,
    // is still accepted.
    EXPECT_FALSE(OpenRouting::accountStoreHandles({QStringLiteral("VISTREL://connect?code=abc")}));
    EXPECT_FALSE(OpenRouting::accountStoreHandles({QStringLiteral("/tmp/a.vsl")}));
    EXPECT_TRUE(OpenRouting::accountStoreHandles({QStringLiteral("vistrel://connect")}));
}

} // namespace

// One editor per profile with the real executable: later launches, launches at one instant,
// profiles side by side, and the orderly stop on SIGTERM. Each editor gets a home of its own;
// launches that should meet it share that home.
#include "app/InstanceFiles.h"
#include "app/Session.h"
#include "client/ProfileLock.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "fixtures/EditorProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

namespace {

constexpr int startUpMs = 60000;

// The editor's instance socket in its support folder.
QString instanceSocket(const EditorProcess &editor, const std::optional<QString> &profile = std::nullopt)
{
    return InstanceFiles::socketPathIn(editor.supportFolder(), profile);
}

QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(OneEditorPerProfile, aSecondPlainLaunchHandsOverAndEndsWithZero)
{
    EditorProcess first;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForStartUp(startUpMs)) << first.stop().standardError.toStdString();
    EditorProcess second(first.homeVariables());
    ASSERT_TRUE(second.start());
    const EditorProcess::Outcome outcome = second.finish(20000);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_FALSE(outcome.standardError.contains("Start-up finished"));
    EXPECT_TRUE(first.running());
}

// The path is relative to the later launch's folder; the first editor opens the document, which
// its recent documents then name.
TEST(OneEditorPerProfile, aForwardedDocumentOpensInTheFirstEditor)
{
    EditorProcess first;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForStartUp(startUpMs)) << first.stop().standardError.toStdString();
    EditorProcess second(first.homeVariables());
    Session writerSession;
    AppState &writer = writerSession.state();
    ASSERT_TRUE(write(writer, QUrl::fromLocalFile(second.path(QStringLiteral("Forwarded.vsl")))));
    ASSERT_TRUE(second.start({QStringLiteral("Forwarded.vsl"), QStringLiteral("Ignored.vsl")}));
    EXPECT_EQ(second.finish(20000).exitCode, 0);
    const QString settings
        = first.path(QStringLiteral("XDG_CONFIG_HOME/Vistrel/com.calderwick.Vistrel.conf"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileText(settings).contains("Forwarded.vsl"); }, 20000))
        << first.stop().standardError.toStdString();
    EXPECT_FALSE(fileText(settings).contains("Ignored.vsl"));
}

TEST(OneEditorPerProfile, twoLaunchesAtOneInstantLeaveOneEditor)
{
    EditorProcess first;
    EditorProcess second(first.homeVariables());
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.running() || !second.running(); }, startUpMs));
    EditorProcess &ended = first.running() ? second : first;
    EditorProcess &editor = first.running() ? first : second;
    EXPECT_EQ(ended.finish(1000).exitCode, 0);
    EXPECT_TRUE(editor.waitForStartUp(startUpMs)) << editor.stop().standardError.toStdString();
}

TEST(OneEditorPerProfile, anotherProfileRunsBeside)
{
    EditorProcess first;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForStartUp(startUpMs)) << first.stop().standardError.toStdString();
    EditorProcess::Variables profile = first.homeVariables();
    profile.insert(QStringLiteral("QUENLO_PROFILE"), QStringLiteral("second"));
    EditorProcess beside(profile);
    ASSERT_TRUE(beside.start());
    EXPECT_TRUE(beside.waitForStartUp(startUpMs)) << beside.stop().standardError.toStdString();
    EXPECT_TRUE(QFileInfo::exists(instanceSocket(first, QStringLiteral("second"))));
}

// A killed editor leaves its socket files behind; the next launch is the editor all the same.
TEST(OneEditorPerProfile, whatAKilledEditorLeavesDoesNotStopTheNext)
{
    EditorProcess killed;
    ASSERT_TRUE(killed.start());
    ASSERT_TRUE(killed.waitForStartUp(startUpMs)) << killed.stop().standardError.toStdString();
    killed.stop();
    ASSERT_TRUE(QFileInfo::exists(instanceSocket(killed)));
    EditorProcess next(killed.homeVariables());
    ASSERT_TRUE(next.start());
    EXPECT_TRUE(next.waitForStartUp(startUpMs));
}

// The lock lives in the runtime folder: an editor whose data folder cannot be written still holds
// the profile, and says that later launches cannot reach it.
TEST(OneEditorPerProfile, anUnwritableDataFolderHoldsTheProfileAndSaysWhy)
{
    EditorProcess editor;
    QFile notAFolder(editor.path(QStringLiteral("data-file")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    editor.setVariable(QStringLiteral("XDG_DATA_HOME"), notAFolder.fileName());
    ASSERT_TRUE(editor.start());
    EXPECT_TRUE(editor.waitForStartUp(startUpMs));
    EXPECT_TRUE(
        QFileInfo::exists(ProfileLock::pathIn(editor.lockFolder().toStdString(), std::nullopt).c_str()));
    EXPECT_TRUE(editor.stop().standardError.contains("Later launches cannot reach this editor: "));
}

// The data folder moved, or swapped for a link, under a running editor: the profile is still held,
// so neither a later launch nor the client starts a second editor on it.
TEST(OneEditorPerProfile, aDataFolderSwappedUnderTheEditorStartsNoSecondOne)
{
    EditorProcess first;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForStartUp(startUpMs)) << first.stop().standardError.toStdString();
    const QString data = first.supportFolder();
    ASSERT_TRUE(QDir().rename(data, data + QStringLiteral(".moved")));
    ASSERT_TRUE(QDir().mkpath(first.path(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(QFile::link(first.path(QStringLiteral("elsewhere")), data));

    EditorProcess second(first.homeVariables());
    ASSERT_TRUE(second.start());
    const EditorProcess::Outcome outcome = second.finish(60000);
    EXPECT_TRUE(outcome.finished);
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_FALSE(outcome.standardError.contains("Start-up finished")) << outcome.standardError.toStdString();
    EXPECT_TRUE(first.running());
}

TEST(OrderlyStop, sigtermEndsWithZeroAndRemovesTheSockets)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(editor.waitForStartUp(startUpMs)) << editor.stop().standardError.toStdString();
    const QString command = editor.socketPath();
    const QString instance = instanceSocket(editor);
    ASSERT_TRUE(editor.waitForSocket(startUpMs));
    ASSERT_TRUE(QFileInfo::exists(instance));
    ASSERT_TRUE(editor.signal(SIGTERM));
    const EditorProcess::Outcome outcome = editor.finish(20000);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(command));
    EXPECT_FALSE(QFileInfo::exists(instance));
}

// A signal skips the unsaved-changes question; the change made just before it, long before the
// autosave timer would copy it, is in the recovery copy the next launch offers back.
TEST(OrderlyStop, eachSignalKeepsTheUnsavedChangesInTheRecoveryCopy)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EditorProcess editor;
        ASSERT_TRUE(editor.start());
        ASSERT_TRUE(editor.waitForStartUp(startUpMs)) << editor.stop().standardError.toStdString();
        ASSERT_TRUE(editor.waitForSocket(startUpMs));
        EditorProcess client(editor.homeVariables());
        ASSERT_TRUE(client.start({QStringLiteral("cli"), QStringLiteral("text_add"),
                                  QStringLiteral("--text=Kept through the signal")}));
        const EditorProcess::Outcome edit = client.finish(20000);
        ASSERT_EQ(edit.exitCode, 0) << edit.standardError.toStdString();

        ASSERT_TRUE(editor.signal(signal));
        const EditorProcess::Outcome outcome = editor.finish(20000);
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
        EXPECT_TRUE(fileText(editor.supportFolder() + QStringLiteral("/Recovery/recovery.vsl"))
                        .contains("Kept through the signal"));
    }
}

} // namespace

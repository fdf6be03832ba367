// Starts the built executable with an environment set completely by the test (no display, a fresh
// HOME and XDG folders), so nothing of the test runner's own environment decides the outcome.
#include "fixtures/EditorProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct ClientRun
{
    QStringList arguments;
    int status;
    QByteArray output;
    QByteArray error;
};

void PrintTo(const ClientRun &run, std::ostream *out)
{
    *out << run.arguments.join(QLatin1Char(' ')).toStdString();
}

class CommandLineRole : public ::testing::TestWithParam<ClientRun>
{
};

// An exact first "cli" makes the process the command-line client: it asks the running editor and
// ends with the status of the reply.
TEST_P(CommandLineRole, asksTheRunningEditorAndEndsWithTheRepliesStatus)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(editor.waitForSocket(60000));
    EditorProcess client(editor.homeVariables());
    ASSERT_TRUE(client.start(GetParam().arguments));
    const EditorProcess::Outcome outcome = client.finish(20000);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, GetParam().status);
    EXPECT_EQ(outcome.standardOutput, GetParam().output);
    EXPECT_EQ(outcome.standardError, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    FirstArgumentIsCli, CommandLineRole,
    ::testing::Values(
        ClientRun {{QStringLiteral("cli"), QStringLiteral("help"), QStringLiteral("status")},
                   0,
                   "status: The open project: name, path, duration, playhead, selection, and every track "
                   "with its clip count. Start here.\n",
                   ""},
        ClientRun {{QStringLiteral("cli"), QStringLiteral("add_text"), QStringLiteral("--text=hi")},
                   1,
                   "",
                   "Unknown command add_text. Run `cli help` for the list.\n"}));

class EditorRole : public ::testing::TestWithParam<QStringList>
{
};

// Anything but an exact first "cli" starts the editor, which keeps running without a display: it
// gets through its start-up into the event loop, printing nothing.
TEST_P(EditorRole, startsHeadlessAndKeepsRunning)
{
    EditorProcess process;
    ASSERT_TRUE(process.start(GetParam()));
    EXPECT_TRUE(process.waitForStartUp(60000)) << process.stop().standardError.toStdString();
    EXPECT_TRUE(process.running());
    const EditorProcess::Outcome outcome = process.stop();
    EXPECT_TRUE(outcome.standardOutput.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    NotTheClient, EditorRole,
    ::testing::Values(QStringList {}, QStringList {QStringLiteral("CLI")},
                      QStringList {QStringLiteral("cli2")}, QStringList {QStringLiteral("--cli")},
                      QStringList {QStringLiteral("project.vsl"), QStringLiteral("cli")}));

// What the dynamic loader loads before main() for each executable is what every start pays for:
// the client needs nothing but the C and C++ runtimes, not even Qt Core, and the editor loads
// FFmpeg and libheif, which pull in some hundred libraries of their own, only when media is first
// used, Qt Multimedia with the sound server's client only when it first plays or records, and Qt
// Network with Kerberos and the proxy library only at its first request.
TEST(ProcessEntryTest, executablesLoadNoLibraryTheirStartDoesNotNeed)
{
    const QString folder = QFileInfo(QStringLiteral(VISTREL_EXECUTABLE)).absolutePath();
    const struct
    {
        QString executable;
        QString needed;
        QStringList unwanted;
    } rows[] = {
        {QStringLiteral("vistrel"),
         QStringLiteral("libc.so"),
         {QStringLiteral("libQt6Core"), QStringLiteral("libQt6Gui"), QStringLiteral("libQt6Widgets"),
          QStringLiteral("libav"), QStringLiteral("libheif"), QStringLiteral("libicu")}},
        {QStringLiteral("vistrel-editor"),
         QStringLiteral("libQt6Core"),
         {QStringLiteral("libavcodec"), QStringLiteral("libavformat"), QStringLiteral("libavutil"),
          QStringLiteral("libavfilter"), QStringLiteral("libswscale"), QStringLiteral("libswresample"),
          QStringLiteral("libheif"), QStringLiteral("libQt6Multimedia"), QStringLiteral("libpulse"),
          QStringLiteral("libQt6Network"), QStringLiteral("libQCoro6Network"), QStringLiteral("libgssapi"),
          QStringLiteral("libproxy")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.executable.toStdString());
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {folder + QLatin1Char('/') + row.executable});
        ASSERT_TRUE(ldd.waitForFinished(60000));
        ASSERT_EQ(ldd.exitCode(), 0);
        const QString loaded = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        ASSERT_TRUE(loaded.contains(row.needed)) << loaded.toStdString();
        for (const QString &library : row.unwanted)
            EXPECT_FALSE(loaded.contains(library)) << library.toStdString() << " in\n"
                                                   << loaded.toStdString();
    }
}

// What the running editor has mapped once its start-up is through, its welcome window made: no
// image-format plugin (Qt's own overflow icon of a menu bar would load all ten), not Qt
// Multimedia, which comes with the first sound played or recorded, and not Qt Network, which comes
// with the first request.
TEST(ProcessEntryTest, editorStartLoadsNoImageFormatPluginsSoundDevicesOrNetwork)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(editor.waitForStartUp(60000)) << editor.stop().standardError.toStdString();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(editor.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    for (const QByteArray &unwanted :
         {QByteArray("/imageformats/"), QByteArray("libQt6Multimedia"), QByteArray("vistrel-sound-devices"),
          QByteArray("libQt6Network"), QByteArray("vistrel-network")})
        EXPECT_FALSE(mapped.contains(unwanted)) << unwanted.toStdString() << " in\n" << mapped.toStdString();
}

} // namespace

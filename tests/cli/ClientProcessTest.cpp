// The real executable's `cli` client, run as a child: against a server in this process with tools
// of the test's, against a bare socket that answers what the test says, and against the editor.
#include "TestTools.h"
#include "cli/CLIServer.h"
#include "cli/Toolbox.h"
#include "client/ProfileLock.h"
#include "fixtures/EditorProcess.h"
#include "platform/files/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as "missing", so a failed comparison tells an absent file
// from an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// The line the client prints for one saved image. Several images give several such lines in order,
// so tests join the results of this function.
QByteArray wrote(const QString &path)
{
    return QStringLiteral("Wrote %1\n").arg(path).toUtf8();
}

// Runs the client child against a CLIServer living in the test's process. The order of the members
// matters: m_server takes its path from m_home when it is constructed, and it is destroyed before
// the home that holds its socket.
class ClientAgainstServer : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failure that still carries output: a text, one image whose bytes are "partial", and
        // the failure flag.
        const ToolResult failedWithPicture {QStringLiteral("Half done."), {QByteArray("partial")}, true};
        // Two kinds of failure are offered. `fail` returns an Error with just a message, while
        // `frame_fail` returns a result with text and a picture. `frame_fail` also declares an
        // `out` option itself, so that `--out` there belongs to the tool.
        m_toolbox = std::make_shared<const Toolbox>(QList<Tool> {
            echoTool(), imageTool(QStringLiteral("frame")), imageTool(QStringLiteral("contact_sheet")),
            tool(QStringLiteral("fail"), QStringLiteral("Fails."),
                 [](const ToolArgs &) { return Error {QStringLiteral("Nope.")}; }),
            tool(QStringLiteral("frame_fail"), QStringLiteral("Fails with a picture."),
                 [failedWithPicture](const ToolArgs &) { return failedWithPicture; }, {}, {},
                 {{QStringLiteral("out"),
                   ToolSchema::prop(QStringLiteral("string"), QStringLiteral("Its own option."))}})});
        ASSERT_TRUE(m_server.start(m_toolbox).ok());
    }

    EditorProcess m_home;
    std::shared_ptr<const Toolbox> m_toolbox;
    CLIServer m_server {m_home.socketPath()};
};

TEST_F(ClientAgainstServer, printsTheIndex)
{
    const EditorProcess::Outcome outcome = m_home.runClient({});
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 0);
    // The expected text comes from the same toolbox the server was started with, so adding a tool
    // to the fixture needs no change here.
    EXPECT_EQ(outcome.standardOutput,
              "Commands (run `cli help <command>` for options):\n" + m_toolbox->helpIndex().toUtf8() + "\n");
    EXPECT_TRUE(outcome.standardError.isEmpty());
}

TEST_F(ClientAgainstServer, reportsFailuresOnStandardErrorWithStatusOne)
{
    // The same unknown name gives two messages, depending on whether it was asked about through
    // `help` or called as a command. In the last case echo takes two plain values, `first` and
    // `second`, so "c" is the one too many.
    const struct
    {
        QStringList arguments;
        QByteArray message;
    } cases[] = {
        {{QStringLiteral("help"), QStringLiteral("nope")}, "Unknown command nope.\n"},
        {{QStringLiteral("nope"), QStringLiteral("x")},
         "Unknown command nope. Run `cli help` for the list.\n"},
        {{QStringLiteral("fail")}, "Nope.\n"},
        {{QStringLiteral("echo"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         "Too many values for echo: \"c\". Run `cli help echo`.\n"},
    };
    // The message goes to standard error and standard output stays empty, so a caller that pipes
    // the output does not take an error for a result.
    for (const auto &c : cases) {
        const EditorProcess::Outcome outcome = m_home.runClient(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1) << c.message.toStdString();
        EXPECT_EQ(outcome.standardError, c.message);
        EXPECT_TRUE(outcome.standardOutput.isEmpty()) << c.message.toStdString();
    }
}

TEST_F(ClientAgainstServer, sendsTypedValuesAndItsFolder)
{
    // The space in the name shows that the folder reaches the server in one piece.
    const QString folder = m_home.path(QStringLiteral("work here"));
    QDir().mkpath(folder);
    // Each argument tries one rule. "Echo" finds `echo` despite the capital. "2" and "18.9" arrive
    // as numbers, and `--play` becomes true without taking the next word as its value.
    // `--level=-inf` gives a value that itself starts with a dash, and it stays a string. After
    // the bare `--`, "--weird" is a plain value and fills `second`.
    const EditorProcess::Outcome outcome = m_home.runClient(
        {QStringLiteral("Echo"), QStringLiteral("v1:1"), QStringLiteral("--at"), QStringLiteral("2"),
         QStringLiteral("--play"), QStringLiteral("--out"), QStringLiteral("18.9"),
         QStringLiteral("--level=-inf"), QStringLiteral("--"), QStringLiteral("--weird")},
        folder);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    const JSONValue args = JSONValue::object({{QStringLiteral("first"), "v1:1"},
                                              {QStringLiteral("second"), "--weird"},
                                              {QStringLiteral("at"), 2},
                                              {QStringLiteral("play"), true},
                                              {QStringLiteral("out"), 18.9},
                                              {QStringLiteral("level"), "-inf"}});
    // Here `--out` comes back among the arguments as 18.9 instead of naming a file, because echo
    // has an option of that name. `cwd` is the folder the client was started in.
    EXPECT_EQ(
        outcome.standardOutput,
        JSONValue::object({{QStringLiteral("args"), args}, {QStringLiteral("cwd"), folder}}).pretty().toUtf8()
            + "\n");
}

TEST_F(ClientAgainstServer, writesImagesWhereOutSays)
{
    const QString folder = m_home.path(QStringLiteral("w"));
    QDir().mkpath(folder);
    // The path is relative to the client's working folder, not to the test's. The missing folder
    // `shots` is made on the way, and "a" gains the ending ".png".
    const EditorProcess::Outcome one = m_home.runClient(
        {QStringLiteral("frame"), QStringLiteral("--out"), QStringLiteral("shots/a")}, folder);
    EXPECT_EQ(one.exitCode, 0) << one.standardError.toStdString();
    EXPECT_EQ(one.standardOutput, wrote(folder + QStringLiteral("/shots/a.png")));
    EXPECT_EQ(readFile(folder + QStringLiteral("/shots/a.png")), QByteArray("image 1"));

    // With two images the number goes before the ending, so x.png becomes x.1.png and x.2.png. A
    // single image, as above, keeps the plain name.
    const EditorProcess::Outcome two = m_home.runClient({QStringLiteral("frame"), QStringLiteral("--count"),
                                                         QStringLiteral("2"), QStringLiteral("--out=x.png")},
                                                        folder);
    EXPECT_EQ(two.standardOutput,
              wrote(folder + QStringLiteral("/x.1.png")) + wrote(folder + QStringLiteral("/x.2.png")));
    EXPECT_EQ(readFile(folder + QStringLiteral("/x.2.png")), QByteArray("image 2"));
}

TEST_F(ClientAgainstServer, readsRepliesOfAnySize)
{
    // 17 MiB are 17825792 bytes, which Base64 turns into 23767724 characters. The reply therefore
    // has to be gathered from many reads before it can be parsed.
    const qsizetype bytes = 17 * 1024 * 1024;
    const EditorProcess::Outcome outcome
        = m_home.runClient({QStringLiteral("frame"), QStringLiteral("--bytes"), QString::number(bytes),
                            QStringLiteral("--out"), QStringLiteral("big")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_EQ(QFileInfo(m_home.path(QStringLiteral("big.png"))).size(), bytes);
}

TEST_F(ClientAgainstServer, writesImagesIntoTheWorkspaceOrTheTemporaryFolder)
{
    const QString workspace = m_home.path(QStringLiteral("ws"));
    QDir().mkpath(workspace);
    // An empty workspace.json is enough to make the folder count as a workspace; its content plays
    // no part here.
    QFile marker(workspace + QStringLiteral("/workspace.json"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const EditorProcess::Outcome inWorkspace = m_home.runClient({QStringLiteral("contact_sheet")}, workspace);
    EXPECT_EQ(inWorkspace.exitCode, 0);
    // With no `--out` the client picks the name itself, turning the underscore of `contact_sheet`
    // into a hyphen. The part that differs from run to run is matched by the wildcard, and the
    // size check below makes sure that exactly one file was written.
    const QStringList frames = QDir(workspace + QStringLiteral("/cache/frames"))
                                   .entryList({QStringLiteral("contact-sheet-*Z.png")});
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(inWorkspace.standardOutput, wrote(workspace + QStringLiteral("/cache/frames/") + frames[0]));

    // Started in the home, which has no workspace.json, the client falls back to the temporary
    // folder. That is the home's own `tmp`, so the file cannot mix with those of other runs.
    const EditorProcess::Outcome elsewhere = m_home.runClient({QStringLiteral("frame")});
    EXPECT_EQ(elsewhere.exitCode, 0);
    const QStringList temporary
        = QDir(m_home.path(QStringLiteral("tmp"))).entryList({QStringLiteral("frame-*Z.png")});
    ASSERT_EQ(temporary.size(), 1);
    EXPECT_EQ(readFile(m_home.path(QStringLiteral("tmp/")) + temporary[0]), QByteArray("image 1"));
}

TEST_F(ClientAgainstServer, writesTheImagesOfAFailureAndSaysWhatItCouldNotWrite)
{
    const QString folder = m_home.path(QStringLiteral("w"));
    QDir().mkpath(folder);
    // The status is 1 and the text goes to standard error, yet the picture is still saved and
    // reported on standard output. Its path is left open: `--out` belongs to the tool here and
    // does not choose the file.
    const EditorProcess::Outcome failed = m_home.runClient(
        {QStringLiteral("frame_fail"), QStringLiteral("--out"), QStringLiteral("p")}, folder);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.standardError, QByteArray("Half done.\n"));
    EXPECT_TRUE(failed.standardOutput.startsWith("Wrote ")) << "--out is an ordinary option for frame_fail";

    // A plain file stands where a folder would be needed. Unlike a folder without write
    // permission, this stops root as well, so the test holds whichever user runs it.
    QFile blocker(folder + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const EditorProcess::Outcome refused = m_home.runClient(
        {QStringLiteral("frame"), QStringLiteral("--out"), QStringLiteral("blocker/x")}, folder);
    EXPECT_EQ(refused.exitCode, 1);
    // Names the full path with the ending already added. What follows the colon is the reason,
    // which is not compared but shown when the check fails.
    EXPECT_TRUE(refused.standardError.startsWith("Could not write " + folder.toUtf8() + "/blocker/x.png: "))
        << refused.standardError.toStdString();
    EXPECT_TRUE(refused.standardOutput.isEmpty());
}

TEST(ClientPath, findsTheEditorOfItsProfile)
{
    EditorProcess home;
    const std::shared_ptr<const Toolbox> toolbox = std::make_shared<const Toolbox>(QList<Tool> {echoTool()});
    CLIServer profiled(home.socketPath(QStringLiteral("dev")));
    ASSERT_TRUE(profiled.start(toolbox).ok());
    EXPECT_TRUE(profiled.path().endsWith(QStringLiteral("/Vistrel/cli-dev.sock")));
    // The blanks and line break around "dev" do not count: the client still finds the socket
    // cli-dev.sock.
    EXPECT_EQ(home.runClient({}, QString(), {{QStringLiteral("QUENLO_PROFILE"), QStringLiteral(" dev\n")}})
                  .exitCode,
              0);

    // A support folder too deep for a socket address keeps the socket; both ends still meet there.
    const QString deep = home.path(QStringLiteral("deep/") + QString(100, QLatin1Char('d')));
    // The client is to find this folder through XDG_DATA_HOME, so `Vistrel` has to exist below it
    // before the server opens its socket there.
    ASSERT_TRUE(QDir().mkpath(deep + QStringLiteral("/Vistrel")));
    CLIServer inDeep(QString::fromStdString(
        CLISocket::pathIn((deep + QStringLiteral("/Vistrel")).toStdString(), std::string("dev"))));
    // Makes sure the path really is too long. With a shorter one the rest would pass by the
    // ordinary route and prove nothing about deep folders.
    ASSERT_GE(inDeep.path().toUtf8().size(), CLISocket::longPathBytes);
    ASSERT_TRUE(inDeep.start(toolbox).ok());
    // The extra XDG_DATA_HOME replaces the one of the home, so the client works out the same deep
    // path on its own.
    EXPECT_EQ(home.runClient({}, QString(),
                             {{QStringLiteral("XDG_DATA_HOME"), deep},
                              {QStringLiteral("QUENLO_PROFILE"), QStringLiteral("dev")}})
                  .exitCode,
              0);
}

// A bare socket that reads one request and answers `reply` as it is, or closes without a word.
class CannedServer
{
public:
    // Listens as soon as it is constructed, so a client started afterwards finds the socket. The
    // handler keeps its own copy of `reply`. m_listener has to be declared before m_notifier,
    // which is built from its descriptor.
    CannedServer(const QString &path, QByteArray reply)
        : m_listener(*CLISocket::listen(path.toStdString()))
        , m_notifier(m_listener.fd, QSocketNotifier::Read)
    {
        // Runs from the event loop when a connection is waiting, so the test has to keep that loop
        // turning while the client runs.
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this, reply] {
            const int fd = accept4(m_listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
            char byte = 0;
            // Takes in the request up to its line break before answering, since closing a Unix
            // socket with unread input can reset the connection and cost the client the reply. The
            // end of the input stops the loop too. MSG_NOSIGNAL below keeps a client that has
            // already gone from ending the test with SIGPIPE.
            while (byte != '\n' && read(fd, &byte, 1) == 1) { }
            (void)!send(fd, reply.constData(), static_cast<size_t>(reply.size()), MSG_NOSIGNAL);
            // The close is part of the answer: after an empty or half reply it is how the client
            // learns that nothing more will come.
            close(fd);
        });
    }
    ~CannedServer() { CLISocket::close(m_listener); }

private:
    CLISocket::Listener m_listener;
    QSocketNotifier m_notifier;
};

// Whether the inotify events waiting on `watch` include an open of the lock file.
bool openedLock(int watch)
{
    // Aligned for inotify_event because the events are read in place from this buffer.
    alignas(inotify_event) char events[4096];
    bool opened = false;
    // Reads until nothing is left, which needs a non-blocking `watch`; on a blocking one the last
    // read would hang.
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;) {
        for (const char *at = events; at < events + got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            // An event about the watched folder itself has a `len` of 0 and no name, so the length
            // is checked before the name is read.
            opened = opened || (event->len > 0 && std::strcmp(event->name, "app.lock") == 0);
            // Events differ in size: each is the fixed header followed by `len` bytes of name,
            // padding included.
            at += sizeof(inotify_event) + event->len;
        }
    }
    return opened;
}

// An editor on its way up holds the profile's lock before it opens its socket. A client started
// meanwhile waits for that socket and starts no editor of its own: the test holds the lock in the
// starting editor's stead and opens the socket once the client has looked at the lock, and a
// stand-in editor beside a copy of the command leaves a file when it is started.
TEST(ClientStart, waitsForAnEditorThatHoldsTheLock)
{
    EditorProcess home;
    const QString bin = home.path(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VISTREL_EXECUTABLE), bin + QStringLiteral("/vistrel")));
    QFile standIn(bin + QStringLiteral("/vistrel-editor"));
    ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
    standIn.write("#!/bin/sh\ntouch \"$HOME/started\"\n");
    standIn.close();
    standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    home.useExecutable(bin + QStringLiteral("/vistrel"));

    const std::string lockPath = ProfileLock::pathIn(home.lockFolder().toStdString(), std::nullopt);
    const Outcome<int> lock = ProfileLock::tryTake(lockPath);
    ASSERT_TRUE(lock && *lock >= 0);
    // Owns the descriptor, and with it the lock, until the test ends, so the lock stays taken for
    // the whole run of the client.
    const FileDescriptor held(*lock);
    // Set up after the test has taken the lock, so the test's own opening of the file is not
    // reported and the next one seen is the client's.
    const FileDescriptor watch(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    ASSERT_GE(inotify_add_watch(watch.get(), QFile::encodeName(home.lockFolder()).constData(), IN_OPEN), 0);
    // Empty at first, so the client meets a held lock and no socket. It is filled once, when the
    // lock file is opened.
    std::optional<CannedServer> editor;
    QSocketNotifier opened(watch.get(), QSocketNotifier::Read);
    QObject::connect(&opened, &QSocketNotifier::activated, [&] {
        if (!editor && openedLock(watch.get()))
            editor.emplace(home.socketPath(),
                           R"({"id":1,"ok":true,"text":"ready"})"
                           "\n");
    });

    const EditorProcess::Outcome outcome = home.runClient({QStringLiteral("status")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_EQ(outcome.standardOutput, QByteArray("ready\n"));
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("started"))));
}

TEST(ClientAgainstBareSocket, skipsImagesThatAreNotBase64)
{
    EditorProcess home;
    // Of the three entries "%%%" is not Base64 and 7 is not a string; "aW1hZ2U=" decodes to
    // "image". One image remains, so it is saved as plain x.png: skipped entries do not count
    // towards the numbering.
    CannedServer server(home.socketPath(),
                        R"({"id":1,"images":["%%%","aW1hZ2U=",7],"ok":true,"text":""})"
                        "\n");
    const EditorProcess::Outcome outcome
        = home.runClient({QStringLiteral("frame"), QStringLiteral("--out"), QStringLiteral("x")});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardOutput, wrote(home.path(QStringLiteral("x.png"))));
    EXPECT_EQ(readFile(home.path(QStringLiteral("x.png"))), QByteArray("image"));
}

TEST(ClientAgainstBareSocket, endsWithStatusTwoWhenTheEditorStopsAnswering)
{
    // Three ways to get no usable reply: the connection closes at once, it closes in the middle of
    // a line, or a whole line arrives that is not JSON. Status 2 tells them from a command that
    // failed, which gives 1.
    const struct
    {
        const char *name;
        QByteArray reply;
    } cases[] = {
        {"closed unanswered", QByteArray()},
        {"half a line", R"({"id":1,"ok":tr)"},
        {"not JSON", "Vistrel\n"},
    };
    for (const auto &c : cases) {
        // Each case gets a home of its own, so no socket is left over from the case before.
        EditorProcess home;
        CannedServer server(home.socketPath(), c.reply);
        const EditorProcess::Outcome outcome = home.runClient({QStringLiteral("status")});
        EXPECT_EQ(outcome.exitCode, 2) << c.name;
        EXPECT_EQ(outcome.standardError,
                  QByteArray("Vistrel stopped answering. Open the app and try again.\n"))
            << c.name;
    }
}

TEST(ClientAgainstBareSocket, readsAReplyWithoutOkAsAFailure)
{
    EditorProcess home;
    // Two lines are sent in one go. The second would mean failure, so status 0 shows that the
    // first line alone decides.
    CannedServer server(home.socketPath(),
                        R"({"id":1,"ok":"yes","text":"fine"})"
                        "\n"
                        R"({"ok":false})"
                        "\n");
    EXPECT_EQ(home.runClient({QStringLiteral("status")}).exitCode, 0) << "\"yes\" reads as true";
    // Uses the profile "x" because the first server still holds the socket without a profile.
    // `[true]` is valid JSON but no object, so it has neither `ok` nor text: the status is 1, not
    // 2, and nothing is printed.
    CannedServer bare(home.socketPath(QStringLiteral("x")), "[true]\n");
    const EditorProcess::Outcome outcome = home.runClient(
        {QStringLiteral("status")}, QString(), {{QStringLiteral("QUENLO_PROFILE"), QStringLiteral("x")}});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.standardError.isEmpty());
}

} // namespace

// Many `frame` calls at once over the command socket, against a real editor state over a movie made
// by ffmpeg: they are answered in the order they came, each with the picture of its own moment,
// while the process holds no more threads than one call needs. The project is committed without a
// preview build, once the black background has loaded, so that no player decodes beside the stills.
#include "SocketPeer.h"
#include "app/Session.h"
#include "cli/CLIServer.h"
#include "cli/Toolbox.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/LoadedMedia.h"
#include "media/AssetServices.h"
#include "render/media/AssetStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// Every frame differs, and the movie's one keyframe makes a later moment longer to decode.
const QString kMovie = QStringLiteral("landscape-six-seconds.mp4");
constexpr int kCalls = 24;

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The most threads this process had while watched, read every millisecond on a thread of its own.
class ThreadWatch
{
public:
    ThreadWatch()
        : m_watcher([this] {
            while (!m_done) {
                m_most = std::max(m_most.load(), threadCount());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        })
    {
    }
    ~ThreadWatch() { stop(); }

    int most()
    {
        stop();
        return m_most;
    }

private:
    void stop()
    {
        m_done = true;
        if (m_watcher.joinable())
            m_watcher.join();
    }

    std::atomic<bool> m_done = false;
    std::atomic<int> m_most = 0;
    std::thread m_watcher;
};

QByteArray request(int id, const QString &tool, const JSONValue &args)
{
    return JSONValue::object(
               {{QStringLiteral("id"), id}, {QStringLiteral("tool"), tool}, {QStringLiteral("args"), args}})
               .text()
               .toUtf8()
        + '\n';
}

QByteArray frameRequest(int id, double at)
{
    return request(id, QStringLiteral("frame"), JSONValue::object({{QStringLiteral("at"), at}}));
}

QList<int> idsOf(const QList<JSONValue> &replies)
{
    QList<int> ids;
    for (const JSONValue &reply : replies)
        ids.append(int(reply[QStringLiteral("id")].doubleValue().value_or(-1)));
    return ids;
}

struct FrameCalls : EditorTestOf<Session>
{
    QTemporaryDir folder;
    std::shared_ptr<const Toolbox> toolbox = std::make_shared<const Toolbox>(state);
    std::optional<CLIServer> server;

    void SetUp() override
    {
        // The black background every still draws on loads in the background; a still before it
        // would lack the layer.
        ASSERT_TRUE(QTest::qWaitFor([this] { return assets(state).filler().has_value(); }, 60000));
        const MediaAsset movie = loadedmedia::imported(state, kMovie);
        Project project = make::project(
            {make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(movie.id, 0, 6)})});
        project.assets.insert(movie.id, movie);
        open(project);
        ServerLimits limits;
        limits.requestsInFlight = kCalls;
        server.emplace(folder.filePath(QStringLiteral("cli.sock")), limits);
        const Result<void> started = server->start(toolbox);
        ASSERT_TRUE(started.ok()) << started.error().message.toStdString();
    }

    ToolResult call(const QString &name, JSONValue::Object arguments)
    {
        return fixtures::await(toolbox->call(name, JSONValue(std::move(arguments)), std::nullopt));
    }
};

TEST_F(FrameCalls, manyAtOnceAreAnsweredInOrderByTheThreadsOfOneStill)
{
    // Each call asks for a moment earlier than the one before: composed side by side, the later
    // calls, with less to decode, would be answered first.
    QList<double> times;
    QByteArray lines;
    for (int id = 0; id < kCalls; ++id) {
        times.append(2.9 - id * 0.12);
        lines += frameRequest(id, times.last());
    }
    SocketPeer peer(server->path());
    ASSERT_TRUE(peer.connected());
    std::optional<ThreadWatch> watch(std::in_place);
    ASSERT_TRUE(peer.write(frameRequest(-1, 3)));
    ASSERT_EQ(peer.replies(1).value(0)[QStringLiteral("ok")], JSONValue(true));
    const int one = watch->most();
    watch.emplace();
    ASSERT_TRUE(peer.write(lines));
    const QList<JSONValue> replies = peer.replies(kCalls);
    // A turn's decoder threads may still be ending as the next turn's start, and Qt's global pool,
    // which scales pictures, may start a few of its own: at most one more still's worth of threads
    // (a still decodes on every core), where stills composed side by side would hold many times more.
    EXPECT_LE(watch->most(), one + 2 * QThread::idealThreadCount());
    ASSERT_EQ(replies.size(), kCalls);
    QList<int> ids;
    for (int id = 0; id < kCalls; ++id)
        ids.append(id);
    ASSERT_EQ(idsOf(replies), ids) << "answered out of order";
    // Each the picture of its own moment: the one it shows when asked alone, the earliest moment
    // first so that each decodes on from the one before.
    for (int id = kCalls - 1; id >= 0; --id) {
        const JSONValue &reply = replies[id];
        ASSERT_EQ(reply[QStringLiteral("ok")], JSONValue(true)) << reply.text().toStdString();
        const ToolResult alone = call(QStringLiteral("frame"), {{"at", times[id]}});
        ASSERT_EQ(alone.images.size(), 1) << alone.text.toStdString();
        EXPECT_EQ(reply[QStringLiteral("text")], JSONValue(alone.text));
        EXPECT_EQ(reply[QStringLiteral("images")],
                  JSONValue::array({QString::fromLatin1(alone.images.first().toBase64())}))
            << "call " << id << " at " << times[id] << " s shows another moment";
    }
}

// A sheet's stills take one turn: a frame asked for after it waits for the whole sheet.
TEST_F(FrameCalls, aFrameAskedForDuringASheetIsAnsweredAfterIt)
{
    SocketPeer peer(server->path());
    ASSERT_TRUE(
        peer.write(request(0, QStringLiteral("contact_sheet"), JSONValue::Object()) + frameRequest(1, 0.1)));
    const QList<JSONValue> replies = peer.replies(2);
    EXPECT_EQ(idsOf(replies), QList<int>({0, 1}));
    for (const JSONValue &reply : replies)
        EXPECT_EQ(reply[QStringLiteral("ok")], JSONValue(true)) << reply.text().toStdString();
}

} // namespace

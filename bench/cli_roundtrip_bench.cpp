// The command server's costs, with the server in this process over two tools: "ping", which
// answers at once, and "image", which returns one 50 MB picture. Clients are threads with blocking
// sockets, as the `cli` client is; the server's main-thread half runs on this program's event loop.
//
// - round trip: p50 and p99 of one request and its reply, against a bare AF_UNIX echo of the same
//   lines (goal: within 3x);
// - 100 concurrent clients x 100 requests, every reply matched by id: p99 against the single
//   client's p50 (goal: within 10x), alone and beside a client that never reads its 50 MB reply;
// - the 50 MB reply through server and client (read, parsed, decoded) against moving the same
//   Base64 text over a bare socket and decoding it alone (goal: within 2x).
// And the read tools over an editor state holding 5,000 placeholders on 20 tracks:
// - `status` and `timeline` round trips over a raw connection, and their reply sizes;
// - the `vistrel cli status` process against `vistrel cli help status` on the same server (goal:
//   within 1.5x, since status lists counts only);
// - 100 concurrent clients asking `status`: p99 against the single client's p50 (goal: within 10x).
// And the clip edits on a magnetic track of 1,000 clips in a 5,000-clip project: 200 `clip_move`
// and 200 `clip_trim` round trips against the same edits made in this process by the editor's own
// commit with its rebuild (goal: the tool layer adds at most 20 %).
#include "ClientProcesses.h"
#include "SmokeRun.h"
#include "cli/CLIServer.h"
#include "cli/ToolFamilies.h"
#include "cli/Toolbox.h"
#include "client/CLIClient.h"
#include "client/ClientReply.h"
#include "client/LineBuffer.h"
#include "editor/state/AppState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "media/MediaSession.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "templates/TemplateServices.h"
#include "templates/TemplateUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/state/WorkspaceUnits.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <tuple>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TemplateUnits, ExportUnits, WorkspaceUnits>;

constexpr int imageBytes = 50 * 1000 * 1000;

bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count
            = ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        sent += count;
    }
    return true;
}

QByteArray requestLine(const char *tool, int id, const QString &args = QStringLiteral("{}"))
{
    return QStringLiteral(R"({"args":%3,"cwd":"/tmp","id":%1,"tool":"%2"})")
               .arg(id)
               .arg(QLatin1String(tool), args)
               .toUtf8()
        + '\n';
}

QList<Tool> benchTools(const QByteArray &image)
{
    Tool ping {QStringLiteral("ping"), QStringLiteral("Answers at once."), {}, {}, {}, {}};
    ping.run = [](ToolArgs) -> QCoro::Task<Result<ToolResult>> {
        co_return ToolResult {QStringLiteral("pong"), {}, false};
    };
    Tool picture {QStringLiteral("image"), QStringLiteral("Returns 50 MB."), {}, {}, {}, {}};
    picture.run = [image](ToolArgs) -> QCoro::Task<Result<ToolResult>> {
        co_return ToolResult {QString(), {image}, false};
    };
    return {ping, picture};
}

// A bare echo of lines on one thread of its own, for any number of connections: the floor of any
// round trip over AF_UNIX.
class EchoServer
{
public:
    explicit EchoServer(const QString &path)
        : m_listener(*CLISocket::listen(path.toStdString()))
    {
        m_thread = std::thread([this] { serve(); });
    }
    ~EchoServer()
    {
        m_stop = true;
        m_thread.join();
        CLISocket::close(m_listener);
    }

private:
    void serve()
    {
        std::vector<pollfd> watched {{m_listener.fd, POLLIN, 0}};
        std::vector<LineBuffer> buffers(1);
        char chunk[65536];
        while (!m_stop) {
            if (poll(watched.data(), watched.size(), 10) <= 0)
                continue;
            for (size_t i = watched.size(); i-- > 1;) {
                if (!watched[i].revents)
                    continue;
                const ssize_t count = read(watched[i].fd, chunk, sizeof chunk);
                if (count <= 0) {
                    close(watched[i].fd);
                    watched.erase(watched.begin() + static_cast<long>(i));
                    buffers.erase(buffers.begin() + static_cast<long>(i));
                    continue;
                }
                buffers[i].append(std::string_view(chunk, static_cast<size_t>(count)));
                for (const std::string &line : buffers[i].takeLines())
                    sendAll(watched[i].fd, QByteArray::fromStdString(line) + '\n');
            }
            if (watched[0].revents) {
                for (int fd; (fd = accept(m_listener.fd, nullptr, nullptr)) >= 0;) {
                    watched.push_back({fd, POLLIN, 0});
                    buffers.emplace_back();
                }
            }
        }
        for (size_t i = 1; i < watched.size(); ++i)
            close(watched[i].fd);
    }

    CLISocket::Listener m_listener;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// `count` round trips of `tool` on one connection; each reply's id must be the request's. The
// last reply's size goes to `replyBytes` when given.
std::vector<double> roundTrips(const QString &path, const char *tool, int count, int firstId, bool checkIds,
                               int &wrong, qsizetype *replyBytes = nullptr,
                               const std::function<QString(int)> &argsOf = {})
{
    std::vector<double> times;
    const int fd = *CLISocket::connect(path.toStdString());
    LineBuffer lines;
    char chunk[65536];
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        const auto start = Clock::now();
        sendAll(fd, argsOf ? requestLine(tool, id, argsOf(i)) : requestLine(tool, id));
        std::vector<std::string> replies;
        while (replies.empty()) {
            const ssize_t size = read(fd, chunk, sizeof chunk);
            if (size <= 0)
                break;
            lines.append(std::string_view(chunk, static_cast<size_t>(size)));
            replies = lines.takeLines();
        }
        times.push_back(milliseconds(Clock::now() - start));
        if (checkIds
            && (replies.empty() || !replies.front().starts_with(R"({"id":)" + std::to_string(id) + ',')))
            ++wrong;
        if (replyBytes)
            *replyBytes = replies.empty() ? 0 : static_cast<qsizetype>(replies.front().size()) + 1;
    }
    close(fd);
    return times;
}

void report(const char *name, const std::vector<double> &times)
{
    std::printf("%-44s p50 %8.3f ms   p99 %8.3f ms\n", name, percentile(times, 0.5), percentile(times, 0.99));
}

void concurrent(const QString &path, const char *tool, int requests, double singleP50, const char *name,
                bool checkIds = true)
{
    std::vector<std::vector<double>> perClient(100);
    std::atomic<int> wrong = 0;
    std::vector<std::thread> clients;
    const auto start = Clock::now();
    for (int c = 0; c < 100; ++c) {
        clients.emplace_back([&, c] {
            int mismatched = 0;
            perClient[static_cast<size_t>(c)]
                = roundTrips(path, tool, requests, c * 1000, checkIds, mismatched);
            wrong += mismatched;
        });
    }
    for (std::thread &client : clients)
        client.join();
    const double wall = milliseconds(Clock::now() - start);
    std::vector<double> all;
    for (const std::vector<double> &times : perClient)
        all.insert(all.end(), times.begin(), times.end());
    report(name, all);
    std::printf("%-44s %zu replies%s, %.0f ms in all; p99 = %.1fx the single p50 (goal 10x)\n", "",
                all.size(),
                checkIds ? qPrintable(QStringLiteral(", %1 with a wrong id").arg(wrong.load())) : "", wall,
                percentile(all, 0.99) / singleP50);
}

// The client's whole path for one image reply: the line read, parsed and decoded.
double imageThroughClient(const QString &path, qsizetype &decodedBytes)
{
    const auto start = Clock::now();
    const int fd = *CLISocket::connect(path.toStdString());
    sendAll(fd, QByteArrayLiteral(R"({"args":{},"cwd":"/tmp","id":1,"tool":"image"})") + '\n');
    const std::optional<std::string> line = CLIClient::readLine(fd);
    close(fd);
    const Outcome<ClientReply> reply = CLIClient::readReply(*line);
    decodedBytes = reply && !reply->images.empty() ? static_cast<qsizetype>(reply->images.front().size()) : 0;
    return milliseconds(Clock::now() - start);
}

// The floor: the same Base64 text moved over a bare socket pair and decoded.
double imageAlone(const QByteArray &image)
{
    const QByteArray text = image.toBase64() + '\n';
    int pair[2];
    socketpair(AF_UNIX, SOCK_STREAM, 0, pair);
    const auto start = Clock::now();
    std::thread writer([&] { sendAll(pair[0], text); });
    QByteArray received;
    char chunk[65536];
    while (!received.endsWith('\n')) {
        const ssize_t size = read(pair[1], chunk, sizeof chunk);
        if (size <= 0)
            break;
        received.append(chunk, size);
    }
    writer.join();
    received.chop(1);
    const QByteArray decoded = QByteArray::fromBase64(received);
    const double elapsed = milliseconds(Clock::now() - start);
    close(pair[0]);
    close(pair[1]);
    return decoded.size() == image.size() ? elapsed : -1;
}

void measure(const QString &folder, const QString &serverPath, const QByteArray &image)
{
    int wrong = 0;
    {
        const QString echoPath = folder + QStringLiteral("/echo.sock");
        EchoServer echo(echoPath);
        const std::vector<double> bare = roundTrips(echoPath, "ping", 5000, 1, false, wrong);
        report("bare AF_UNIX echo, one client", bare);
        const std::vector<double> served = roundTrips(serverPath, "ping", 5000, 1, true, wrong);
        report("command server, one client", served);
        std::printf("%-44s p50 %.2fx, p99 %.2fx the bare echo (goal 3x); %d wrong ids\n\n", "",
                    percentile(served, 0.5) / percentile(bare, 0.5),
                    percentile(served, 0.99) / percentile(bare, 0.99), wrong);

        concurrent(echoPath, "ping", 100, percentile(bare, 0.5), "100 clients x 100 lines, bare echo", false);
        const double singleP50 = percentile(served, 0.5);
        concurrent(serverPath, "ping", 100, singleP50, "100 clients x 100 requests");
        // The image reply is made before the ping's, so once the ping is answered it waits unread.
        const int stalled = *CLISocket::connect(serverPath.toStdString());
        sendAll(stalled, QByteArrayLiteral(R"({"id":0,"tool":"image"})") + '\n');
        roundTrips(serverPath, "ping", 1, 1, true, wrong);
        concurrent(serverPath, "ping", 100, singleP50, "the same beside a client that never reads");
        close(stalled);
    }

    std::printf("\n");
    for (int round = 0; round < smokeOr(1, 3); ++round) {
        qsizetype decoded = 0;
        const double through = imageThroughClient(serverPath, decoded);
        const double alone = imageAlone(image);
        std::printf(
            "50 MB image: server and client %7.1f ms, moved and decoded alone %7.1f ms: %.2fx (goal 2x)%s\n",
            through, alone, through / alone, decoded == image.size() ? "" : "  WRONG SIZE");
    }
}

// 5,000 placeholders of one second, 250 on each of 20 video tracks, no media.
Project placeholderProject()
{
    Project project;
    for (int t = 0; t < 20; ++t) {
        Track track;
        track.id = QUuid::createUuid();
        track.name = QStringLiteral("Video %1").arg(t + 1);
        for (int c = 0; c < 250; ++c) {
            Clip clip;
            clip.id = QUuid::createUuid();
            clip.assetID = Clip::placeholderAssetID;
            clip.timelineStart = c;
            clip.sourceEnd = 1;
            clip.placeholderName = QStringLiteral("Slot %1").arg(c + 1);
            track.clips.append(clip);
        }
        project.tracks.append(track);
    }
    return project;
}

// 1,000 placeholders of one second packed on the magnetic "Video 1", and 4,000 more on 16 free
// tracks below it.
Project editProject()
{
    Project project = placeholderProject();
    project.tracks.resize(17);
    Track &magnetic = project.tracks.first();
    magnetic.isMagnetic = true;
    for (int c = 250; c < 1000; ++c) {
        Clip clip = magnetic.clips.first();
        clip.id = QUuid::createUuid();
        magnetic.clips.append(clip);
    }
    magnetic.normalize();
    return project;
}

// The edits both sides make, call `i` of each: the 500th clip moved alternately to 100 s and
// 800 s, or its out point set alternately to 0.5 s and 1 s, rippling the 500 clips after it.
double moveTarget(int i)
{
    return i % 2 ? 800 : 100;
}

double trimOut(int i)
{
    return i % 2 ? 1 : 0.5;
}

constexpr qsizetype editedIndex = 499;
constexpr int edits = 200;

// The same edits through the editor alone: the new project made with the model's rules, then the
// commit with its rebuild, on the main thread. What a commit leaves for the event loop runs between
// edits, untimed, as it does between the server's requests.
void measureDirectEdits(AppState &state, std::vector<double> &moves, std::vector<double> &trims)
{
    for (int i = 0; i < edits; ++i) {
        const auto start = Clock::now();
        Project next = state.project();
        Track &track = next.tracks.first();
        const Clip clip = track.clips.takeAt(editedIndex);
        track.clips.insert(track.insertionIndex(moveTarget(i)), clip);
        track.normalize();
        next.clampAudioToTimeline();
        state.commitEdit(next, QStringLiteral("Move Clip"));
        moves.push_back(milliseconds(Clock::now() - start));
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < edits; ++i) {
        const auto start = Clock::now();
        Project next = state.project();
        next.updateClip(next.tracks.first().clips.at(editedIndex).id,
                        [i](Clip &clip) { clip.sourceEnd = clip.sourceStart + trimOut(i); });
        next.clampAudioToTimeline();
        state.commitEdit(next, QStringLiteral("Trim Clip"));
        trims.push_back(milliseconds(Clock::now() - start));
        QCoreApplication::processEvents();
    }
}

void measureEdits(const QString &serverPath, const std::vector<double> &moves,
                  const std::vector<double> &trims)
{
    int wrong = 0;
    const std::vector<double> movedByTool
        = roundTrips(serverPath, "clip_move", edits, 1, true, wrong, nullptr,
                     [](int i) { return QStringLiteral(R"({"clip":"v1:500","to":%1})").arg(moveTarget(i)); });
    const std::vector<double> trimmedByTool
        = roundTrips(serverPath, "clip_trim", edits, 1, true, wrong, nullptr,
                     [](int i) { return QStringLiteral(R"({"clip":"v1:500","out":%1})").arg(trimOut(i)); });
    std::printf("\n");
    for (const auto &[name, direct, tool] :
         {std::tuple {"move", &moves, &movedByTool}, std::tuple {"trim", &trims, &trimmedByTool}}) {
        report(qPrintable(QStringLiteral("%1: editor commit and rebuild").arg(QLatin1String(name))), *direct);
        report(qPrintable(QStringLiteral("%1: clip_%1 round trip").arg(QLatin1String(name))), *tool);
        std::printf("%-44s p50 +%.1f %%   p99 +%.1f %% (goal 20 %%)\n", "",
                    100 * (percentile(*tool, 0.5) / percentile(*direct, 0.5) - 1),
                    100 * (percentile(*tool, 0.99) / percentile(*direct, 0.99) - 1));
    }
    std::printf("%-44s %d wrong ids\n", "", wrong);
}

// One `vistrel cli <arguments>` process from start to exit, its output thrown away and its errors
// shown; -1 when it fails. The client finds the server through the XDG folders this program set.
double clientProcess(const std::vector<std::string> &arguments)
{
    std::vector<std::string> words {VISTREL_EXECUTABLE, "cli"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return processMilliseconds(words, ErrorStream::inherited);
}

std::vector<double> clientProcesses(const std::vector<std::string> &arguments, int count)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(clientProcess(arguments));
    return times;
}

// The views alone, built and printed on the main thread before the server runs: what each request
// costs the main thread, apart from the sockets and the hops between threads.
void measureViews(const AppState &state)
{
    for (const auto &[name, view, rounds] :
         {std::tuple {"status view built and printed", &Toolbox::statusJSON, smokeOr(100, 2000)},
          std::tuple {"timeline view built and printed", &Toolbox::timelineJSON, smokeOr(2, 20)}}) {
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            const auto start = Clock::now();
            const QString text = view(state).pretty();
            times.push_back(milliseconds(Clock::now() - start));
        }
        report(name, times);
    }
    std::printf("\n");
}

void measureReads(const QString &serverPath)
{
    int wrong = 0;
    qsizetype statusBytes = 0, timelineBytes = 0;
    const std::vector<double> status = roundTrips(serverPath, "status", 2000, 1, true, wrong, &statusBytes);
    report("status, 5,000 clips on 20 tracks", status);
    std::printf("%-44s reply %lld bytes\n", "", static_cast<long long>(statusBytes));
    const std::vector<double> timeline
        = roundTrips(serverPath, "timeline", 100, 1, true, wrong, &timelineBytes);
    report("timeline, 5,000 clips on 20 tracks", timeline);
    std::printf("%-44s reply %lld bytes; %d wrong ids\n\n", "", static_cast<long long>(timelineBytes), wrong);

    const std::vector<double> help = clientProcesses({"help", "status"}, 50);
    report("`vistrel cli help status` process", help);
    const std::vector<double> asked = clientProcesses({"status"}, 50);
    report("`vistrel cli status` process", asked);
    const bool failed = std::find(help.begin(), help.end(), -1.0) != help.end()
        || std::find(asked.begin(), asked.end(), -1.0) != asked.end();
    std::printf("%-44s p50 %.2fx the help (goal 1.5x)%s\n\n", "",
                percentile(asked, 0.5) / percentile(help, 0.5), failed ? "  A CLIENT FAILED" : "");

    concurrent(serverPath, "status", 20, percentile(status, 0.5), "100 clients x 20 status requests");
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    enterOwnHome(folder.path());
    QGuiApplication app(argc, argv);
    BenchSession session;
    AppState &state = session.state();
    state.commitEdit(placeholderProject(), QStringLiteral("Placeholders"), std::nullopt, false);
    measureViews(state);
    QByteArray image(imageBytes, Qt::Uninitialized);
    QRandomGenerator generator(22);
    generator.fillRange(reinterpret_cast<quint32 *>(image.data()), imageBytes / 4);

    const QString path = QString::fromStdString(CLISocket::path());
    CLIServer server(path);
    const QList<Tool> tools
        = ToolFamilies::readTools(state) + ToolFamilies::clipTools(state) + benchTools(image);
    if (const Result<void> started = server.start(std::make_shared<const Toolbox>(tools)); !started) {
        std::fprintf(stderr, "%s\n", qPrintable(started.error().message));
        return 1;
    }
    std::thread driver([&] {
        measure(folder.path(), path, image);
        std::printf("\n");
        measureReads(path);
        std::vector<double> moves, trims;
        QMetaObject::invokeMethod(
            &app,
            [&] {
                state.commitEdit(editProject(), QStringLiteral("Edits"));
                measureDirectEdits(state, moves, trims);
                state.commitEdit(editProject(), QStringLiteral("Edits"));
            },
            Qt::BlockingQueuedConnection);
        measureEdits(path, moves, trims);
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit);
    });
    const int status = app.exec();
    driver.join();
    return status;
}

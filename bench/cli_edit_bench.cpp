// What one edit through the command line costs as the project grows: the real editor, started here
// headless in a home of its own, opens project documents of 10, 500, 5,000 and 60,000 clips (on 20
// tracks, video and audio by turns, or 2 for the smallest; and 60,000 on one video track) of one
// 10 s movie with sound made by ffmpeg, and answers `clip_set` requests on a raw connection, timed
// from the request line written to the reply line read:
// - the open, and the first level change after it;
// - 30 level changes (clip-set --volume) and 10 framing changes (--scale): median, p90 and the
//   slowest (goal: the level change under 5 ms at 5,000 clips);
// - 10 trims (clip-trim --out) and 10 moves (clip-move by a tenth of a second), which change
//   timing, and the undo of a move and of a level change, each just after making it;
// - the `vistrel cli clip-set` process beside `vistrel cli help clip-set` (the process alone);
// - the editor's resident memory after the edits, and its peak.
// VISTREL is the executable to time (editor and client), by default this build's: another build's,
// its starting commit's say, to compare with it. Prints the load: the figures swing with it.
//
//   bench_cli_edit [VISTREL]
#include "ClientProcesses.h"
#include "ClipGridDocument.h"
#include "SmokeRun.h"
#include "client/LineBuffer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// One request on a connection of its own, from the line written to the reply read; -1 when the
// reply is not a success.
double request(const std::string &socket, const QString &tool, const QString &args)
{
    const std::optional<int> fd = CLISocket::connect(socket);
    if (!fd)
        return -1;
    const QByteArray line
        = QStringLiteral(R"({"args":%1,"cwd":"/tmp","id":1,"tool":"%2"})").arg(args, tool).toUtf8() + '\n';
    const auto start = Clock::now();
    bool written = ::send(*fd, line.constData(), size_t(line.size()), MSG_NOSIGNAL) == line.size();
    LineBuffer lines;
    std::vector<std::string> replies;
    char chunk[65536];
    while (written && replies.empty()) {
        const ssize_t count = read(*fd, chunk, sizeof chunk);
        if (count <= 0)
            break;
        lines.append(std::string_view(chunk, size_t(count)));
        replies = lines.takeLines();
    }
    const double elapsed = milliseconds(Clock::now() - start);
    close(*fd);
    written = !replies.empty() && replies.front().find(R"("ok":true)") != std::string::npos;
    if (!written)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(tool),
                     replies.empty() ? "no reply" : replies.front().substr(0, 300).c_str());
    return written ? elapsed : -1;
}

// A kB figure of /proc/PID/status.
long statusKB(pid_t pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

struct Layout
{
    const char *name;
    int clips;
    int tracks;
};

void report(const char *name, const std::vector<double> &times)
{
    const bool failed = std::count(times.begin(), times.end(), -1.0) > 0;
    std::printf("    %-34s median %9.2f ms   p90 %9.2f ms   slowest %9.2f ms%s\n", name,
                percentile(times, 0.5), percentile(times, 0.9), percentile(times, 1),
                failed ? "   A REQUEST FAILED" : "");
}

std::vector<double> requests(const std::string &socket, const char *tool, int count,
                             const std::function<QString(int)> &args)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(request(socket, QString::fromLatin1(tool), args(i)));
    return times;
}

void measure(const std::string &vistrel, const std::string &socket, pid_t editor, const QString &document,
             const Layout &layout)
{
    std::printf("%s\n", layout.name);
    const double opened = request(socket, QStringLiteral("project_open"),
                                  QStringLiteral(R"({"project":"%1","force":true})").arg(document));
    const double first
        = request(socket, QStringLiteral("clip_set"), QStringLiteral(R"({"clip":"v1:3","volume":0.9})"));
    std::printf("    open %.1f ms, first clip-set --volume %.2f ms\n", opened, first);
    report("clip-set --volume", requests(socket, "clip_set", 30, [](int i) {
               return QStringLiteral(R"({"clip":"v1:3","volume":%1})").arg(i % 2 ? 0.5 : 0.8);
           }));
    report("clip-set --scale", requests(socket, "clip_set", 10, [](int i) {
               return QStringLiteral(R"({"clip":"v1:3","scale":%1})").arg(i % 2 ? 1.5 : 1.2);
           }));
    report("clip-trim --out (timing)", requests(socket, "clip_trim", 10, [](int i) {
               return QStringLiteral(R"({"clip":"v1:3","out":%1})").arg(i % 2 ? 2.0 : 1.5);
           }));
    // The third clip starts at 5 s with half a second free after it: a tenth of a second fits.
    report("clip-move (timing)", requests(socket, "clip_move", 10, [](int i) {
               return QStringLiteral(R"({"clip":"v1:3","to":%1})").arg(i % 2 ? 5.0 : 5.1);
           }));
    std::vector<double> undoMove, undoLevel;
    for (int i = 0; i < 10; ++i) {
        request(socket, QStringLiteral("clip_move"),
                QStringLiteral(R"({"clip":"v1:3","to":%1})").arg(i % 2 ? 5.0 : 5.1));
        undoMove.push_back(request(socket, QStringLiteral("undo"), QStringLiteral("{}")));
        request(socket, QStringLiteral("clip_set"),
                QStringLiteral(R"({"clip":"v1:3","volume":%1})").arg(i % 2 ? 0.5 : 0.8));
        undoLevel.push_back(request(socket, QStringLiteral("undo"), QStringLiteral("{}")));
    }
    report("undo of clip-move", undoMove);
    report("undo of clip-set --volume", undoLevel);
    std::vector<double> client, floor;
    for (int i = 0; i < 5; ++i) {
        client.push_back(processMilliseconds(
            {vistrel, "cli", "clip-set", "--clip", "v1:3", "--volume", i % 2 ? "0.5" : "0.8"}));
        floor.push_back(processMilliseconds({vistrel, "cli", "help", "clip-set"}));
    }
    report("`vistrel cli clip-set` process", client);
    report("`vistrel cli help clip-set`", floor);
    std::printf("    editor resident %.1f MB, peak %.1f MB\n", double(statusKB(editor, "VmRSS:")) / 1024,
                double(statusKB(editor, "VmHWM:")) / 1024);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::string vistrel = argc > 1 ? argv[1] : VISTREL_EXECUTABLE;
    QTemporaryDir folder;
    enterOwnHome(folder.path());

    const QString movie = clipMovieIn(folder);
    if (movie.isEmpty())
        return 1;
    const std::vector<Layout> layouts = smokeRun()
        ? std::vector<Layout> {{"10 clips on 2 tracks", 10, 2}}
        : std::vector<Layout> {
              {"10 clips on 2 tracks", 10, 2},         {"500 clips on 20 tracks", 500, 20},
              {"5,000 clips on 20 tracks", 5000, 20},  {"60,000 clips on 20 tracks", 60000, 20},
              {"60,000 clips on one track", 60000, 1},
          };
    std::vector<QString> documents;
    for (const Layout &layout : layouts) {
        documents.push_back(
            folder.filePath(QStringLiteral("p%1-%2.vsl").arg(layout.clips).arg(layout.tracks)));
        if (!writeClipGridDocument(documents.back(), movie, layout.clips, layout.tracks)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(documents.back()));
            return 1;
        }
    }

    const std::string socket = CLISocket::path();
    const pid_t editor = startEditorInto(vistrel, folder);
    if (!editor)
        return 1;
    for (size_t i = 0; i < documents.size(); ++i)
        measure(vistrel, socket, editor, documents[i], layouts[i]);
    stopEditor(editor);
    return 0;
}

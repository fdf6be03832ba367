// What the editor gives back, and what it holds while it works: the real editor, started here
// headless in a home of its own, answers requests on a raw connection while its resident memory is
// read from /proc:
// - tracks: 1,000 tracks added one at a time, then removed one at a time: resident before, at the
//   peak and after (goal: back near before; the undo steps keep what they may bring back);
// - switch: a document of 60,000 clips on 20 tracks opened after a 10-clip one, then the 10-clip
//   one again: resident with each (goal: back near the first);
// - brief: a document whose brief is 900 MB opened: the editor's peak over its idle size beside
//   the file's size (goal: under twice; the brief is kept cut to 20,000 characters);
// - session: 1,000 calls of an assistant's kind (reads, edits, undo and redo, frames) on a project of
//   500 clips, resident every 100 calls (goal: within the bound README.md states).
// An "after" figure is read once the editor has been idle for two seconds. VISTREL_BENCH_SMOKE
// shrinks every size (SmokeRun.h). Exits with 1 when a request fails.
//
//   bench_cli_memory [VISTREL]
#include "ClientProcesses.h"
#include "ClipGridDocument.h"
#include "SmokeRun.h"
#include "client/LineBuffer.h"
#include "model/project/ProjectDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

bool failed = false;

// One request on a connection of its own; false, said on stderr, when the reply is no success.
bool request(const std::string &socket, const QString &tool, const QString &args)
{
    const std::optional<int> fd = CLISocket::connect(socket);
    if (!fd) {
        failed = true;
        std::fprintf(stderr, "%s: no connection\n", qPrintable(tool));
        return false;
    }
    const QByteArray line
        = QStringLiteral(R"({"args":%1,"cwd":"/tmp","id":1,"tool":"%2"})").arg(args, tool).toUtf8() + '\n';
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
    close(*fd);
    const bool ok = !replies.empty() && replies.front().find(R"("ok":true)") != std::string::npos;
    if (!ok) {
        failed = true;
        std::fprintf(stderr, "%s %s failed: %s\n", qPrintable(tool), qPrintable(args),
                     replies.empty() ? "no reply" : replies.front().substr(0, 300).c_str());
    }
    return ok;
}

// A kB figure of /proc/PID/status, in MB.
double statusMB(pid_t pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

double residentMB(pid_t pid)
{
    return statusMB(pid, "VmRSS:");
}

double peakMB(pid_t pid)
{
    return statusMB(pid, "VmHWM:");
}

// Starts the peak over from the present resident size.
void resetPeak(pid_t pid)
{
    QFile refs(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The resident size once the editor has been idle for two seconds.
double settledMB(const std::string &socket, pid_t pid)
{
    request(socket, QStringLiteral("status"), QStringLiteral("{}"));
    std::this_thread::sleep_for(std::chrono::milliseconds(smokeOr(100, 2000)));
    return residentMB(pid);
}

// The brief's place in a written document, where its long text goes.
const QByteArray kBriefMark = "brief-goes-here";

// Writes `bytes` with the brief's mark replaced by `briefBytes` letters, a piece at a time, so that
// this program never holds the long text.
bool writeWithBrief(QFile &file, const QByteArray &bytes, qint64 briefBytes)
{
    const qsizetype mark = bytes.indexOf(kBriefMark);
    if (mark < 0)
        return file.write(bytes) == bytes.size();
    const QByteArray piece(1 << 20, 'b');
    bool written = file.write(bytes.first(mark)) == mark;
    for (qint64 left = briefBytes; written && left > 0; left -= piece.size())
        written = file.write(piece.first(qsizetype(std::min<qint64>(left, piece.size())))) > 0;
    const QByteArray rest = bytes.sliced(mark + kBriefMark.size());
    return written && file.write(rest) == rest.size();
}

// `clips` two-second pieces of the movie, 2.5 s apart, on `tracks` tracks (video and audio by
// turns), with a brief of `briefBytes` letters when not 0, written as a document; its size in MB,
// or -1.
double writeDocument(const QString &path, const QString &movie, int clips, int tracks, qint64 briefBytes = 0)
{
    ProjectDocument document = clipGridDocument(movie, clips, tracks);
    if (briefBytes > 0)
        document.project.brief = QString::fromLatin1(kBriefMark);
    const Result<QByteArray> bytes = document.data();
    QFile file(path);
    if (!bytes || !file.open(QIODevice::WriteOnly) || !writeWithBrief(file, *bytes, briefBytes))
        return -1;
    return double(file.size()) / (1 << 20);
}

QString openArgs(const QString &document)
{
    return QStringLiteral(R"({"project":"%1","force":true})").arg(document);
}

void tracks(const std::string &socket, pid_t editor, int count)
{
    const double before = settledMB(socket, editor);
    resetPeak(editor);
    for (int i = 0; i < count; ++i)
        request(socket, QStringLiteral("track_add"),
                QStringLiteral(R"({"kind":"video","name":"Extra %1"})").arg(i));
    const double added = settledMB(socket, editor);
    for (int i = 0; i < count; ++i)
        request(socket, QStringLiteral("track_remove"), QStringLiteral(R"({"track":"Extra %1"})").arg(i));
    const double peak = peakMB(editor);
    const double after = settledMB(socket, editor);
    std::printf("tracks: %d added and removed: resident %.0f MB before, %.0f with them, peak %.0f, "
                "%.0f after (%+.0f)\n",
                count, before, added, peak, after, after - before);
}

void projectSwitch(const std::string &socket, pid_t editor, const QString &small, const QString &large)
{
    request(socket, QStringLiteral("project_open"), openArgs(small));
    const double before = settledMB(socket, editor);
    request(socket, QStringLiteral("project_open"), openArgs(large));
    const double opened = settledMB(socket, editor);
    request(socket, QStringLiteral("project_open"), openArgs(small));
    const double after = settledMB(socket, editor);
    std::printf("switch: resident %.0f MB on the small project, %.0f on the large, %.0f back on the small "
                "(%+.0f)\n",
                before, opened, after, after - before);
}

void brief(const std::string &socket, pid_t editor, const QString &small, const QString &document,
           double size)
{
    request(socket, QStringLiteral("project_open"), openArgs(small));
    const double idle = settledMB(socket, editor);
    resetPeak(editor);
    request(socket, QStringLiteral("project_open"), openArgs(document));
    const double peak = peakMB(editor) - idle;
    std::printf("brief: a %.0f MB document read at a peak of %.0f MB over the idle %.0f (%.2fx its size; "
                "goal under 2x), %.0f MB resident after\n",
                size, peak, idle, peak / size, settledMB(socket, editor));
}

// The tenth part of an assistant's session, at step `i`: reads, edits of every kind, undo and redo,
// and a frame.
void sessionRound(const std::string &socket, int i)
{
    const QString clip = QStringLiteral("v1:%1").arg(1 + i % 20);
    request(socket, QStringLiteral("status"), QStringLiteral("{}"));
    request(socket, QStringLiteral("timeline"), QStringLiteral("{}"));
    request(socket, QStringLiteral("clip_set"),
            QStringLiteral(R"({"clip":"%1","volume":%2})").arg(clip).arg(i % 2 ? 0.5 : 0.8));
    request(socket, QStringLiteral("clip_trim"),
            QStringLiteral(R"({"clip":"%1","out":%2})").arg(clip).arg(i % 2 ? 2.0 : 1.5));
    request(socket, QStringLiteral("text_add"),
            QStringLiteral(R"({"text":"Take %1","at":%2,"duration":1})").arg(i).arg(i % 50));
    request(socket, QStringLiteral("placeholder_add"),
            QStringLiteral(R"({"name":"Shot %1","duration":2,"at":%2})").arg(i).arg(1000 + i * 3));
    request(socket, QStringLiteral("undo"), QStringLiteral("{}"));
    request(socket, QStringLiteral("redo"), QStringLiteral("{}"));
    request(socket, QStringLiteral("seek"), QStringLiteral(R"({"at":%1})").arg(i % 40));
    request(socket, QStringLiteral("frame"), QStringLiteral(R"({"at":%1,"width":360})").arg(i % 40));
}

void session(const std::string &socket, pid_t editor, const QString &document, int calls)
{
    request(socket, QStringLiteral("project_open"), openArgs(document));
    std::printf("session: resident %.0f MB at the start;", settledMB(socket, editor));
    resetPeak(editor);
    for (int round = 0; round < calls / 10; ++round) {
        sessionRound(socket, round);
        if ((round + 1) % 10 == 0)
            std::printf(" %.0f", residentMB(editor));
    }
    std::printf(" (every 100 calls); peak %.0f, %.0f after\n", peakMB(editor), settledMB(socket, editor));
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
    const QString small = folder.filePath(QStringLiteral("small.vsl"));
    const QString large = folder.filePath(QStringLiteral("large.vsl"));
    const QString working = folder.filePath(QStringLiteral("working.vsl"));
    const QString briefed = folder.filePath(QStringLiteral("brief.vsl"));
    const double briefSize
        = writeDocument(briefed, movie, 10, 2, smokeOr<qint64>(1 << 20, qint64(900) << 20));
    if (writeDocument(small, movie, 10, 2) < 0 || writeDocument(large, movie, smokeOr(2000, 60000), 20) < 0
        || writeDocument(working, movie, 500, 20) < 0 || briefSize < 0) {
        std::fprintf(stderr, "could not write the documents\n");
        return 1;
    }

    const std::string socket = CLISocket::path();
    const pid_t editor = startEditorInto(vistrel, folder);
    if (!editor)
        return 1;
    request(socket, QStringLiteral("project_open"), openArgs(small));
    tracks(socket, editor, smokeOr(20, 1000));
    projectSwitch(socket, editor, small, large);
    brief(socket, editor, small, briefed, briefSize);
    session(socket, editor, working, smokeOr(100, 1000));
    stopEditor(editor);
    return failed ? 1 : 0;
}

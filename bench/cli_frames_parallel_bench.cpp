// Many `frame` calls at once against a running editor: the real one, started here headless in a
// home of its own, with the 60 s 1080 x 1920 movie of FramesMovie.h on its first video track.
// 1, 10, 50 and 300 callers, each on a connection of its own, send one request at the same moment,
// each for a time of its own. For each count: the editor's peak resident memory and peak thread
// count while they run (read from /proc, the peak reset before each round), its memory three
// seconds after the last answer, the p50 and p99 of a call from its connecting to its reply, and
// the round trips of `status` asked every 50 ms meanwhile, each on a connection of its own.
// Goal: 300 callers under 1 GB and 64 threads, the memory given back, `status` answered
// throughout. An editor past 8 GB is stopped, so that it does not take the machine from others.
//
// VISTREL is the editor to measure, by default this build's: another build's, to compare.
//
//   bench_cli_frames_parallel [VISTREL] [WIDTH] [media folder]   (360, bench-media/)
#include "ClientProcesses.h"
#include "FramesMovie.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
const double kPieceSeconds = framesMovieSeconds();
constexpr long kStopAtKB = 8L * 1024 * 1024;

// What /proc says of the editor now.
struct Usage
{
    long residentKB = 0;
    long peakKB = 0;
    int threads = 0;
};

Usage usage(pid_t pid)
{
    Usage now;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string name;
    while (status >> name) {
        if (name == "VmRSS:")
            status >> now.residentKB;
        else if (name == "VmHWM:")
            status >> now.peakKB;
        else if (name == "Threads:")
            status >> now.threads;
        status.ignore(1 << 16, '\n');
    }
    return now;
}

// Starts the editor's peak resident memory afresh from what it holds now.
void resetPeak(pid_t pid)
{
    std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5";
}

bool writeAll(int fd, const std::string &bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t wrote = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            return false;
        sent += size_t(wrote);
    }
    return true;
}

// The next reply line on `fd`; empty when the editor closed first.
std::string readLine(int fd)
{
    std::string line;
    char chunk[1 << 16];
    while (line.find('\n') == std::string::npos) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0)
            return {};
        line.append(chunk, size_t(got));
    }
    return line;
}

bool answeredWell(const std::string &reply)
{
    return reply.find("\"ok\":true") != std::string::npos;
}

// One caller from connecting to its reply, in ms; -1 when it failed.
double call(const std::string &socket, const std::string &request)
{
    const auto start = Clock::now();
    const std::optional<int> fd = CLISocket::connect(socket);
    if (!fd)
        return -1;
    const bool ok = writeAll(*fd, request) && answeredWell(readLine(*fd));
    close(*fd);
    return ok ? milliseconds(Clock::now() - start) : -1;
}

std::string frameRequest(int id, double at, int width)
{
    return "{\"id\":" + std::to_string(id) + ",\"tool\":\"frame\",\"args\":{\"at\":" + std::to_string(at)
        + ",\"width\":" + std::to_string(width) + "}}\n";
}

struct Figures
{
    std::vector<double> calls;
    int failed = 0;
    long peakKB = 0;
    int peakThreads = 0;
    double lastAnswer = 0;
    std::vector<double> status;
    int statusFailed = 0;
    bool stopped = false;
    // When it was stopped, from the start of its round.
    double stoppedAfter = 0;
};

// Watches the editor every millisecond until `done`, noting its peaks; stops it past kStopAtKB.
void watch(pid_t editor, const std::atomic<bool> &done, Figures &figures)
{
    const auto start = Clock::now();
    while (!done) {
        const Usage now = usage(editor);
        figures.peakKB = std::max({figures.peakKB, now.residentKB, now.peakKB});
        figures.peakThreads = std::max(figures.peakThreads, now.threads);
        if (now.residentKB > kStopAtKB && !figures.stopped) {
            figures.stopped = true;
            figures.stoppedAfter = milliseconds(Clock::now() - start);
            kill(editor, SIGKILL);
        }
        std::this_thread::sleep_for(1ms);
    }
}

// `status` every 50 ms until `done`, each on a connection of its own as `vistrel cli status` asks.
void askStatus(const std::string &socket, const std::atomic<bool> &done, Figures &figures)
{
    for (int id = 0; !done; ++id) {
        const double took
            = call(socket, "{\"id\":" + std::to_string(id) + ",\"tool\":\"status\",\"args\":{}}\n");
        if (took < 0)
            ++figures.statusFailed;
        else
            figures.status.push_back(took);
        std::this_thread::sleep_for(50ms);
    }
}

// `callers` frame calls started at once, each for a time of its own.
void round(pid_t editor, const std::string &socket, int callers, int width, quint32 seed, Figures &figures)
{
    QRandomGenerator times(seed);
    std::vector<std::string> requests;
    for (int i = 0; i < callers; ++i)
        requests.push_back(frameRequest(i, times.bounded(kPieceSeconds), width));
    std::vector<double> took(size_t(callers), -1);
    std::atomic<bool> done = false;
    resetPeak(editor);
    std::thread watcher(watch, editor, std::cref(done), std::ref(figures));
    std::thread status(askStatus, socket, std::cref(done), std::ref(figures));
    std::latch ready(callers + 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < callers; ++i)
        threads.emplace_back([&, i] {
            ready.arrive_and_wait();
            took[size_t(i)] = call(socket, requests[size_t(i)]);
        });
    const auto start = Clock::now();
    ready.arrive_and_wait();
    for (std::thread &thread : threads)
        thread.join();
    figures.lastAnswer = std::max(figures.lastAnswer, milliseconds(Clock::now() - start));
    done = true;
    status.join();
    watcher.join();
    for (double ms : took) {
        if (ms < 0)
            ++figures.failed;
        else
            figures.calls.push_back(ms);
    }
}

// False when the editor had to be stopped.
bool measure(pid_t editor, const std::string &socket, int callers, int rounds, int width)
{
    Figures figures;
    for (int i = 0; i < rounds && !figures.stopped; ++i)
        round(editor, socket, callers, width, quint32(33 + i), figures);
    if (figures.stopped) {
        std::printf("%4d at once: the editor passed %ld MB after %.0f ms with %d threads and was stopped\n",
                    callers, kStopAtKB / 1024, figures.stoppedAfter, figures.peakThreads);
        return false;
    }
    std::this_thread::sleep_for(3s);
    const Usage after = usage(editor);
    std::printf("%4d at once, %2d round%s  peak RSS %6ld MB  peak threads %4d  call p50 %7.0f ms  p99 %7.0f "
                "ms  last %7.0f ms  status p50 %5.1f ms worst %7.1f ms (%zu)  3 s after: %ld MB, %d "
                "threads%s\n",
                callers, rounds, rounds == 1 ? " " : "s", figures.peakKB / 1024, figures.peakThreads,
                percentile(figures.calls, 0.5), percentile(figures.calls, 0.99), figures.lastAnswer,
                percentile(figures.status, 0.5), percentile(figures.status, 1), figures.status.size(),
                after.residentKB / 1024, after.threads,
                figures.failed || figures.statusFailed ? "  SOME CALLS FAILED" : "");
    if (figures.failed || figures.statusFailed)
        std::printf("%28s%d frame calls and %d status calls failed\n", "", figures.failed,
                    figures.statusFailed);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string vistrel = argc > 1 ? argv[1] : VISTREL_EXECUTABLE;
    const int width = argc > 2 ? std::clamp(std::atoi(argv[2]), 90, 1080) : 360;
    const QString movie
        = framesMovie(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("bench-media"));
    if (movie.isEmpty()) {
        std::fprintf(stderr, "Could not make the movie with ffmpeg.\n");
        return 1;
    }
    QTemporaryDir folder;
    enterOwnHome(folder.path());

    const std::string socket = CLISocket::path();
    const std::string log = folder.filePath(QStringLiteral("editor.log")).toStdString();
    const pid_t editor = startEditor(vistrel, log);
    if (!editor || !endedWell(spawn({vistrel, "cli", "clip-add", "v1", "--path", movie.toStdString()}))) {
        std::fprintf(stderr, "The editor did not take the movie; see %s\n", log.c_str());
        if (editor)
            kill(editor, SIGKILL);
        folder.setAutoRemove(false);
        return 1;
    }
    const Usage idle = usage(editor);
    std::printf("%s, frames %d wide: idle editor %ld MB, %d threads\n", vistrel.c_str(), width,
                idle.residentKB / 1024, idle.threads);
    for (const auto &[callers, rounds] : smokeRun()
             ? std::vector<std::pair<int, int>> {{1, 2}, {10, 1}}
             : std::vector<std::pair<int, int>> {{1, 20}, {10, 3}, {50, 2}, {300, 1}})
        if (!measure(editor, socket, callers, rounds, width))
            return 1;
    stopEditor(editor);
    return 0;
}

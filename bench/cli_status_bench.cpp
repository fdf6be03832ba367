// What a `vistrel cli` call costs an assistant that makes hundreds of them: `vistrel cli status`
// as a process, from its start to its end, against a running editor (the real one, started here
// headless in a home of its own), beside the least possible client: a C program that connects,
// writes the request line and reads the reply line (bench_raw_status_client).
//
// - one call: the medians of ROUNDS calls of each, taken in turns (goal: the client within 5x the
//   C program);
// - 50 calls started at once: the median time until the last has ended, over five rounds, against
//   one call's median (goal: within 10x).
// Beside them, 50 processes that do nothing (/bin/true) started the same way: what starting 50
// processes costs on this machine, which every figure of 50 includes. The cores this program may
// use and the load are printed; run it as well under `taskset -c 0,1`. VISTREL is the executable to
// time (editor and client), by default this build's: another build's, to compare with it.
//
//   bench_cli_status [ROUNDS] [VISTREL]   (default 40)
#include "client/CLISocket.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int parallelCalls = 50;
constexpr int parallelRounds = 5;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The program with its output sent to `output`; 0 when it could not be started.
pid_t spawn(const std::vector<std::string> &words, const char *output = "/dev/null")
{
    std::vector<char *> argv;
    for (const std::string &word : words)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    if (posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ) != 0)
        child = 0;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

bool endedWell(pid_t child)
{
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// From the first start to the last end of `count` processes started at once; -1 when one failed.
double calls(const std::vector<std::string> &words, int count)
{
    const auto start = Clock::now();
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i)
        children.push_back(spawn(words));
    bool failed = false;
    for (pid_t child : children)
        failed |= !endedWell(child);
    return failed ? -1 : milliseconds(Clock::now() - start);
}

int usableCores()
{
    cpu_set_t cores;
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
}

bool waitForSocket(const std::string &path)
{
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    while (Clock::now() < deadline) {
        if (const std::optional<int> fd = CLISocket::connect(path)) {
            close(*fd);
            return true;
        }
        usleep(50000);
    }
    return false;
}

void measure(const std::vector<std::string> &client, const std::vector<std::string> &floor, int rounds)
{
    for (int i = 0; i < 5; ++i) {
        calls(client, 1);
        calls(floor, 1);
    }
    std::vector<double> clientTimes, floorTimes;
    for (int i = 0; i < rounds; ++i) {
        clientTimes.push_back(calls(client, 1));
        floorTimes.push_back(calls(floor, 1));
    }
    const bool failed = std::count(clientTimes.begin(), clientTimes.end(), -1.0)
        + std::count(floorTimes.begin(), floorTimes.end(), -1.0);
    const double clientOne = median(clientTimes), floorOne = median(floorTimes);
    std::printf("one call, median of %d                 vistrel cli status %8.2f ms   C client %7.2f ms   "
                "%.2fx (goal 5x)%s\n",
                rounds, clientOne, floorOne, clientOne / floorOne, failed ? "  A CALL FAILED" : "");

    std::vector<double> clientWalls, floorWalls, nothingWalls;
    for (int i = 0; i < parallelRounds; ++i) {
        clientWalls.push_back(calls(client, parallelCalls));
        floorWalls.push_back(calls(floor, parallelCalls));
        nothingWalls.push_back(calls({"/bin/true"}, parallelCalls));
    }
    const double clientAll = median(clientWalls), floorAll = median(floorWalls);
    std::printf(
        "%d at once, median of %d rounds to the last end  vistrel cli status %8.2f ms (%.2fx one call, "
        "goal 10x)   C client %7.2f ms (%.2fx one call)   /bin/true %7.2f ms%s\n",
        parallelCalls, parallelRounds, clientAll, clientAll / clientOne, floorAll, floorAll / floorOne,
        median(nothingWalls), clientAll < 0 || floorAll < 0 ? "  A CALL FAILED" : "");
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const std::string vistrel = argc > 2 ? argv[2] : VISTREL_EXECUTABLE;
    QTemporaryDir folder;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        setenv(name, qPrintable(folder.path()), 1);
    for (const char *name : {"QUENLO_PROFILE", "DISPLAY", "WAYLAND_DISPLAY"})
        unsetenv(name);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const std::string socket = CLISocket::path();
    const std::string log = folder.filePath(QStringLiteral("editor.log")).toStdString();
    const pid_t editor = spawn({vistrel}, log.c_str());
    if (!waitForSocket(socket)) {
        std::fprintf(stderr, "The editor did not open its socket; see %s\n", log.c_str());
        kill(editor, SIGKILL);
        folder.setAutoRemove(false);
        return 1;
    }
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("%s: %d usable cores, load %.2f %.2f %.2f\n", vistrel.c_str(), usableCores(), load[0],
                load[1], load[2]);
    measure({vistrel, "cli", "status"}, {RAW_CLIENT_EXECUTABLE, socket}, rounds);
    kill(editor, SIGTERM);
    waitpid(editor, nullptr, 0);
    return 0;
}

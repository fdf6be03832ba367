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
#include "ClientProcesses.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sched.h>

namespace {

constexpr int parallelCalls = 50;
constexpr int parallelRounds = 5;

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
    enterOwnHome(folder.path());

    const std::string socket = CLISocket::path();
    const pid_t editor = startEditorInto(vistrel, folder);
    if (!editor)
        return 1;
    std::printf("%d usable cores\n", usableCores());
    measure({vistrel, "cli", "status"}, {RAW_CLIENT_EXECUTABLE, socket}, rounds);
    stopEditor(editor);
    return 0;
}

// The `vistrel` command: the command-line client when the first argument is exactly "cli", and
// otherwise the editor, vistrel-editor beside this executable, which replaces this process with
// the same arguments. A command-line call thus loads only the C and C++ runtimes, never Qt or the
// editor's libraries; the editor keeps this process's number, so whoever started `vistrel` waits
// for and signals the editor itself.
//
// The editor's launch takes the profile's lock here, before the editor's libraries load (which
// takes a good while on a loaded machine), and hands it to the editor across exec
// (client/ProfileLock.h). A client started beside this launch then finds the profile held from the
// first instant and waits for this editor rather than starting a second one that would race it.
#include "client/CLIClient.h"
#include "client/EditorLaunch.h"
#include "client/ProfileLock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

int runCommandLineClient(int argc, char **argv)
{
    return CLIClient::run(std::vector<std::string>(argv + 2, argv + argc));
}

// When the lock is held elsewhere or cannot be taken, the editor finds that out itself and acts
// on it as ever (forwarding, standing alone).
void takeProfileLockForTheEditor()
{
    const Outcome<int> lock = ProfileLock::tryTake(ProfileLock::path());
    if (lock && *lock >= 0)
        ProfileLock::handOver(*lock);
}

int runEditor(char **argv)
{
    takeProfileLockForTheEditor();
    const std::string editor = EditorLaunch::editorExecutable();
    execv(editor.c_str(), argv);
    std::fprintf(stderr, "Could not start %s: %s\n", editor.c_str(), std::strerror(errno));
    return 127;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "cli") == 0)
        return runCommandLineClient(argc, argv);
    return runEditor(argv);
}

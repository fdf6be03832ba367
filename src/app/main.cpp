// The `vistrel` command: the command-line client when the first argument is exactly "cli", and
// otherwise the editor, vistrel-editor beside this executable, which replaces this process with
// the same arguments. A command-line call thus loads only the client's libraries (the C and C++
// runtimes and Qt Core), never the editor's; the editor keeps this process's number, so whoever
// started `vistrel` waits for and signals the editor itself.
#include "client/CLIClient.h"
#include "client/EditorLaunch.h"

#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

int runCommandLineClient(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return CLIClient::run(arguments);
}

int runEditor(char **argv)
{
    const QByteArray editor = EditorLaunch::editorExecutable();
    execv(editor.constData(), argv);
    std::fprintf(stderr, "Could not start %s: %s\n", editor.constData(), std::strerror(errno));
    return 127;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "cli") == 0)
        return runCommandLineClient(argc, argv);
    return runEditor(argv);
}

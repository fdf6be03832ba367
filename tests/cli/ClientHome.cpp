/*
 * Gives a test a throwaway home folder and runs the real executable's `cli` client inside it. The
 * constructor makes the XDG folders, variables() points a child at them, and environment() adds
 * the fixed settings and the caller's extras. runClient() starts the child with that environment
 * and waits in a nested event loop, then collects its status and output. The socket path is built
 * from the same data folder the child is given, which is how both ends meet.
 */
#include "ClientHome.h"

#include "client/CLISocket.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <unistd.h>

namespace {

const char *const xdgFolders[] = {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};

} // namespace

// A short name, so that the socket path in the support folder fits a socket address.
ClientHome::ClientHome()
    : m_home(QDir::temp().filePath(QStringLiteral("h-XXXXXX")))
{
    for (const char *name : xdgFolders)
        QDir().mkpath(path(QString::fromLatin1(name)));
}

QString ClientHome::supportFolder() const
{
    // Has to start with the same name as the xdgFolders entry: variables() sets XDG_DATA_HOME to
    // that folder.
    const QString folder = path(QStringLiteral("XDG_DATA_HOME/Vistrel"));
    QDir().mkpath(folder);
    return folder;
}

QString ClientHome::socketPath(const std::optional<QString> &profile) const
{
    return CLISocket::pathIn(supportFolder(), profile, getuid());
}

EditorProcess::Variables ClientHome::variables() const
{
    EditorProcess::Variables variables {{QStringLiteral("HOME"), m_home.path()}};
    for (const char *name : xdgFolders)
        variables.insert(QString::fromLatin1(name), path(QString::fromLatin1(name)));
    return variables;
}

QProcessEnvironment ClientHome::environment(const EditorProcess::Variables &extra) const
{
    // A default-constructed environment is empty, so nothing is inherited from the test runner.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    QDir().mkpath(path(QStringLiteral("tmp")));
    const EditorProcess::Variables own = variables();
    for (auto variable = own.cbegin(); variable != own.cend(); ++variable)
        environment.insert(variable.key(), variable.value());
    // Goes last because insert() replaces a value: an extra XDG_DATA_HOME wins over the home's
    // own.
    for (auto variable = extra.cbegin(); variable != extra.cend(); ++variable)
        environment.insert(variable.key(), variable.value());
    return environment;
}

ClientHome::Outcome ClientHome::runClient(const QStringList &arguments, const QString &folder,
                                          const EditorProcess::Variables &extra) const
{
    QProcess process;
    process.setProcessEnvironment(environment(extra));
    process.setWorkingDirectory(folder.isEmpty() ? m_home.path() : folder);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(m_executable, QStringList {QStringLiteral("cli")} + arguments);
    loop.exec();

    Outcome outcome;
    // Still running after the 60 seconds, or ended by a signal: both leave `finished` false.
    outcome.finished
        = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    if (!outcome.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    outcome.exitCode = process.exitCode();
    outcome.standardOutput = process.readAllStandardOutput();
    outcome.standardError = process.readAllStandardError();
    return outcome;
}

/*
 * Runs one child process inside a temporary home folder and gathers what it printed. start()
 * builds the environment and launches the child, waitForStartUp() reads its standard error until
 * the start-up line appears, and finish() or stop() ends the child and passes the result through
 * collect(). The bytes that waitForStartUp() takes out of the process stay in m_standardError, so
 * that collect() can put them back in front of the rest.
 */
#include "EditorProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <sys/resource.h>

// A short name, so that the command socket in the home's data folder fits a socket address.
EditorProcess::EditorProcess(Variables variables)
    : m_home(QDir::temp().filePath(QStringLiteral("e-XXXXXX")))
    , m_variables(std::move(variables))
{
}

EditorProcess::~EditorProcess()
{
    if (running())
        stop();
}

bool EditorProcess::start(const QStringList &arguments)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vistrel.startup.info=true"));
    for (const char *name :
         {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = path(QString::fromLatin1(name));
        QDir().mkpath(folder);
        // mkpath() leaves the mode to the umask, while a runtime folder has to belong to its owner
        // alone (0700).
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(name), folder);
    }
    // Inserted last, so a test's variable replaces a default of the same name, even HOME or PATH.
    for (auto variable = m_variables.cbegin(); variable != m_variables.cend(); ++variable)
        environment.insert(variable.key(), variable.value());
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_home.path());
    // waitForReadyRead() watches the current read channel, which would otherwise be standard
    // output.
    m_process.setReadChannel(QProcess::StandardError);
    if (m_descriptorLimit) {
        const auto limit = static_cast<rlim_t>(*m_descriptorLimit);
        // Runs in the child before the executable is loaded, so the test's own limit stays as it
        // is.
        m_process.setChildProcessModifier([limit] {
            const rlimit descriptors {limit, limit};
            setrlimit(RLIMIT_NOFILE, &descriptors);
        });
    }
    m_process.start(QStringLiteral(VISTREL_EXECUTABLE), arguments);
    return m_process.waitForStarted(5000);
}

bool EditorProcess::waitForStartUp(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // What an event loop of the test already read into the process's buffer counts too.
    m_standardError += m_process.readAllStandardError();
    while (!m_standardError.contains("Start-up finished")) {
        // Every read gets what is left of one deadline, so a child that keeps printing cannot
        // stretch the wait.
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        m_standardError += m_process.readAllStandardError();
    }
    return running();
}

EditorProcess::Outcome EditorProcess::finish(int timeoutMs)
{
    if (m_process.waitForFinished(timeoutMs))
        return collect(true);
    m_process.kill();
    m_process.waitForFinished(5000);
    return collect(false);
}

EditorProcess::Outcome EditorProcess::stop()
{
    m_process.kill();
    m_process.waitForFinished(5000);
    return collect(false);
}

QString EditorProcess::path(const QString &relative) const
{
    return m_home.filePath(relative);
}

EditorProcess::Outcome EditorProcess::collect(bool finished)
{
    Outcome outcome;
    // A child that crashed within the time counts as not finished, too.
    outcome.finished = finished && m_process.exitStatus() == QProcess::NormalExit;
    outcome.exitCode = m_process.exitCode();
    outcome.standardOutput = m_process.readAllStandardOutput();
    outcome.standardError = m_standardError + m_process.readAllStandardError();
    return outcome;
}

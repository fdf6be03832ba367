#pragma once

// The built `vistrel` executable run as a child process, the way scripts start it: its
// environment is made from nothing but what the test gives it (a fresh HOME and XDG folders in a
// temporary folder, and PATH; no display, so the editor chooses Qt's offscreen platform itself),
// so no variable of the test runner can decide the outcome. The child says on standard error when
// its start-up is through (the "vistrel.startup" logging category, enabled here).

#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class EditorProcess
{
public:
    using Variables = QHash<QString, QString>;

    struct Outcome
    {
        bool finished = false;
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;
    };

    explicit EditorProcess(Variables variables = {});
    ~EditorProcess();

    // Before start(): one more variable, for values that name files in the temporary folder.
    void setVariable(const QString &name, const QString &value) { m_variables.insert(name, value); }
    // Before start(): the child's limit of open descriptors, as `ulimit -n` would set it.
    void setDescriptorLimit(int limit) { m_descriptorLimit = limit; }
    // Starts the child in the temporary folder, which is also its current folder.
    bool start(const QStringList &arguments = {});
    // Waits until the child's start-up is through and its event loop runs; false when the child
    // ends first or `timeoutMs` passes.
    bool waitForStartUp(int timeoutMs);
    // Waits for the child's end; a child still running after `timeoutMs` is killed.
    Outcome finish(int timeoutMs);
    // Kills a child that is meant to keep running and collects what it printed.
    Outcome stop();
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 processId() const { return m_process.processId(); }

    // A path inside the child's temporary folder.
    QString path(const QString &relative) const;

private:
    Outcome collect(bool finished);

    // A short name, so that the editor's sockets fit a socket address in its folder.
    QTemporaryDir m_home;
    Variables m_variables;
    std::optional<int> m_descriptorLimit;
    QProcess m_process;
    QByteArray m_standardError; // what waitForStartUp has read so far
};

#pragma once

// A home for the real executable run as a child: HOME and the XDG folders in a temporary folder,
// and an environment made from nothing but those, PATH and Qt's offscreen platform, so that no
// variable of the test runner decides the outcome. The `cli` client runs in it as a child awaited
// on the event loop, so that a server in the test's own process keeps answering meanwhile; an
// editor child (app/EditorProcess.h) gets the same folders through variables().

#include "app/EditorProcess.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class ClientHome
{
public:
    struct Outcome
    {
        bool finished = false;
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;
    };

    ClientHome();

    QString path(const QString &relative) const { return m_home.filePath(relative); }
    // The folder the socket lies in; made.
    QString supportFolder() const;
    // Where client and editor of this home meet, with or without a profile.
    QString socketPath(const std::optional<QString> &profile = std::nullopt) const;

    // HOME and the XDG folders, for an editor child.
    EditorProcess::Variables variables() const;
    // Everything a child of this home sees: the folders, PATH, the offscreen platform, a TMPDIR
    // of its own, and `extra`.
    QProcessEnvironment environment(const EditorProcess::Variables &extra = {}) const;

    // Runs the `vistrel` at `path` from now on instead of the built one.
    void useExecutable(const QString &path) { m_executable = path; }

    // `vistrel cli <arguments>` in `folder` (the home when empty), with `extra` variables.
    Outcome runClient(const QStringList &arguments, const QString &folder = QString(),
                      const EditorProcess::Variables &extra = {}) const;

private:
    QTemporaryDir m_home;
    QString m_executable = QStringLiteral(VISTREL_EXECUTABLE);
};

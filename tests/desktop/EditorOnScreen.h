#pragma once

// The built `vistrel` started as a child on the suite's X server with the xcb platform, in a fresh
// home, as a person starts it; the windows it shows are found through the X server, and what it
// holds is read with the program's own `vistrel cli` client over its socket.

#include "fixtures/EditorProcess.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <optional>

class EditorOnScreen
{
public:
    EditorOnScreen();

    // Before start(): one more variable of the editor's environment.
    void setVariable(const QString &name, const QString &value) { m_editor.setVariable(name, value); }
    // Starts the editor and waits until its start-up is through and its socket answers.
    bool start();

    // `vistrel cli <tool> <arguments>` as JSON; empty when the tool failed.
    QJsonObject ask(const QStringList &arguments) const;
    // The status tool's answer, asked again while the editor does not answer; empty only when it
    // never did within the time.
    QJsonObject status(int timeoutMs = 30000) const;
    // The clips of every track of this kind ("video", "audio", "text"), as the timeline tool lists
    // them.
    QJsonArray clips(const QString &kind) const;

    // The ids of the editor's viewable windows.
    QStringList windows() const;
    // Waits for a viewable window of the editor that is not among `before` and has this title, and
    // gives its id. A window is mapped before its title is set, so the title is waited for too.
    std::optional<QString> newWindow(const QStringList &before, const QString &title,
                                     int timeoutMs = 30000) const;
    static QString title(const QString &windowID);
    // The viewable windows as `id “title”`, for a failure to say what showed instead.
    QString described() const;
    // The editor's viewable window of this title, if one shows.
    std::optional<QString> window(const QString &title) const;

    // A path in the home, for files the test makes and the editor writes.
    QString path(const QString &relative) const { return m_editor.path(relative); }

private:
    EditorProcess m_editor;
};

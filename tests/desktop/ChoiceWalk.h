#pragma once

// Things a person can choose in the project window (menu items, buttons, context-menu items), each
// chosen once on the real window of a video in a workspace with a ten-second movie and a text on
// its timeline. Each must answer: a field of the editor changes, the project file is written,
// something is handed to the desktop to open, or a window, sheet, panel or alert shows, which the
// walk then closes. A choice that does none of these within a few seconds does nothing without a
// word. Between choices the video returns to how it was: an edit is undone, windows are closed,
// the movie is selected again and the playhead put inside it.

#include "fixtures/desktop/DesktopShell.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <functional>
#include <memory>

class DesktopOpener;

class ChoiceWalk : public DesktopShell
{
protected:
    using Act = std::function<void()>;
    struct Choice
    {
        QString title;
        // Makes the choice ready (opens its menu, say) and gives how to make it; nothing when it
        // cannot be chosen now.
        std::function<Act()> ready;
    };

    ChoiceWalk();
    ~ChoiceWalk() override;
    void SetUp() override;

    // Makes each choice in turn, `before` it what a person does first for it to have something to
    // act on; gives the titles of the choices that did nothing. Each answer is logged, and the
    // screen is kept when a window showed.
    QStringList walk(const QList<Choice> &choices, const QHash<QString, Act> &before = {});

    QTemporaryDir folder;
    QUuid movie;
    ProjectWindow *window = nullptr;

private:
    void settle();
    // What the act of the choice of this title did, in words; empty when nothing showed.
    QString answer(const QString &title, const Act &act);

    std::unique_ptr<DesktopOpener> m_desktop;
};

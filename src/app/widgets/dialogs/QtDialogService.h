#pragma once

// The dialog service on a display: Qt's message boxes, input dialogs and (non-native) file
// dialogs, window-modal over the window the question is about, shown with open() so the event
// loop keeps running (never exec(): a command-line call or a signal must still be served while a
// question is open). On Qt's offscreen platform the program keeps the headless policy instead
// (installFor()); tests install the real dialogs on any platform (install()).
//
// Threads: main thread. Each question is a coroutine that resumes when its dialog closes and
// reads the answer from the dialog before deleting it; a dialog closed without a choice, or gone
// with its window, answers as cancelled (the alert's cancel button, no text, no path).

#include "platform/dialogs/DialogService.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class AppState;

class QtDialogService : public DialogService
{
public:
    // `parentWindow` gives the window a question belongs to at the moment it is asked; none
    // makes the dialog a window of its own. `workspaces` gives the folders a panel lists among its
    // places after home and Videos: the open workspace first, then the recent ones.
    explicit QtDialogService(std::function<QWidget *()> parentWindow,
                             std::function<QList<QUrl>()> workspaces = {});

    QCoro::Task<int> alert(AlertRequest request) override;
    QCoro::Task<std::optional<QString>> askText(TextRequest request) override;
    QCoro::Task<QStringList> chooseFiles(OpenPanelRequest request) override;
    QCoro::Task<std::optional<QString>> chooseSaveLocation(SavePanelRequest request) override;

    // Gives `state` this service, whatever the platform.
    static void install(AppState &state, std::function<QWidget *()> parentWindow);
    // Gives `state` this service unless the program runs on the offscreen platform.
    static void installFor(AppState &state, std::function<QWidget *()> parentWindow);

private:
    // Where a panel opens: the requested folder, or the nearest one above it that exists when
    // it is not made yet; with none requested, where the person last chose something, else the
    // Videos folder, else home.
    QString startFolder(const QString &requested) const;
    void remember(const QString &chosen, bool isFolder);
    // The places beside a panel's files: home, Videos, the workspaces, then the folders of the
    // last choices, each once and only while it exists.
    QList<QUrl> places() const;

    std::function<QWidget *()> m_parentWindow;
    std::function<QList<QUrl>()> m_workspaces;
    // Newest first.
    QStringList m_recentFolders;
};

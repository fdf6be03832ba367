#pragma once

// The application's menus: File, Edit, View, Clip, Playback and Help, made once by the shell and
// shown in the menu bars of the welcome and project windows. Every item calls a command of the
// one editor state or of the application delegate, never of the window in front, so each does the
// same whichever editor window is active, and every key works in every editor window (the others
// are reached through reach()). Titles, check marks and enabled states are computed from the
// editor's observed fields and follow each change of them at once (MenuItems.h).
//
// Linux has no application menu: "Settings…" ends the Edit menu, "Close Window" and "Quit" end the
// File menu, and "About Vistrel" is the Help menu. Plain keys (Space, S, X, N, the arrows,
// Backspace, Delete, Home, End) never catch typing in a text field: the key monitor hands that to
// the field first (KeyMonitor.h).
//
// Threads: main thread. The menus live as long as this object; the editor state must outlive it.

#include <QObject>

#include <memory>
#include <vector>

class AppState;
class QMenu;
class QMenuBar;
class QWidget;

class ApplicationMenus : public QObject
{
    Q_OBJECT

public:
    explicit ApplicationMenus(AppState &state, QObject *parent = nullptr);
    ~ApplicationMenus() override;

    // A menu bar holding every menu, for `window`, which owns it.
    QMenuBar *makeMenuBar(QWidget *window) const;
    // Lets every key work while `window`, which shows no menu bar, is in front.
    void reach(QWidget &window) const;

private:
    std::vector<std::unique_ptr<QMenu>> m_menus;
};

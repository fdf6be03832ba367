#pragma once

// The welcome window's calls into views that other libraries build: the clone-reel window, the
// template import panel and the account card. The program fills this table once (wireProgram()) before the
// first welcome view exists; a slot left empty does nothing, and an empty account slot leaves a
// blank card in its place.
//
// Threads: filled on the main thread before any view exists and only read afterwards.

#include <QWidget>

#include <functional>

class AppState;

struct WelcomeSeams
{
    std::function<void(AppState &)> cloneReelWindow;
    std::function<void(AppState &)> importTemplatePanel;
    // The account footer on its card, for the foot of the sidebar.
    std::function<QWidget *(AppState &)> accountCard;
};

// The process's one table.
WelcomeSeams &welcomeSeams();

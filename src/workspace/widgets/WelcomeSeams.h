#pragma once

// The welcome window's calls into views that the program's shell builds: the clone-reel window and the
// template import panel. The application delegate fills this table when it is made, before the first
// welcome view exists; a slot left empty does nothing.
//
// Threads: filled on the main thread before any view exists and only read afterwards.

#include <functional>

class AppState;

struct WelcomeSeams
{
    std::function<void(AppState &)> cloneReelWindow;
    std::function<void(AppState &)> importTemplatePanel;
};

// The process's one table.
WelcomeSeams &welcomeSeams();

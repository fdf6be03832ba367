#pragma once

// The project window's title: the project's name, then " — " and the subtitle when there is one.
// The subtitle says where the project's changes stand: "In workspace" or "Saving…" for a workspace
// project, "Edited" or nothing for any other.

#include <QString>

class AppState;

QString windowSubtitle(const AppState &state);
QString windowTitle(const AppState &state);

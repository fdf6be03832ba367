#pragma once

// Which of the window's menus and sheets are open for one editor state: the aspect ratio menu,
// the range sheet of a clip, and the tab the Settings window shows (SettingsOpener.h).
//
// One of the editor's units of a state (EditorUnits.h): made after the state, gone before it.
//
// Threads: main thread, like the state.

#include "editor/state/SettingsTab.h"
#include "platform/Observed.h"

#include <QUuid>

#include <optional>

class AppState;

struct SheetState
{
    Observed<bool> ratioMenuOpen {false};
    Observed<std::optional<QUuid>> rangeEditClip;
    Observed<SettingsTab> settingsTab {SettingsTab::transcription};
};

SheetState &sheetState(const AppState &state);

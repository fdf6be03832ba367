#pragma once

// The items of each menu, in order, with their keys, enabling and actions (ApplicationMenus.h).
//
// Threads: main thread.

class AppState;
class QMenu;

void fillFileMenu(QMenu &menu, AppState &state);
// One item per recent document, then "Clear Menu"; rebuilt whenever the list changes.
void fillRecentMenu(QMenu &menu, AppState &state);
void fillEditMenu(QMenu &menu, AppState &state);
void fillViewMenu(QMenu &menu, AppState &state);
void fillClipMenu(QMenu &menu, AppState &state);
void fillPlaybackMenu(QMenu &menu, AppState &state);
void fillHelpMenu(QMenu &menu, AppState &state);

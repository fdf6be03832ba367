#pragma once

// What earlier runs of the editor left for this one: the recent project files, as the Open Recent
// menu lists them, and whether a recovery copy of unsaved work waits to be offered back
// (Autosave.h). Unlike the open project's file (ProjectFileState.h), both stay when another
// project replaces the open one.
//
// One of the editor's units of a state (EditorUnits.h): made after the state, gone before it.
//
// Threads: main thread, like the state.

#include "platform/Observed.h"

#include <QList>
#include <QUrl>

class AppState;

struct SessionHistory
{
    Observed<QList<QUrl>> recentProjects;
    Observed<bool> recoveryPending {false};
};

SessionHistory &sessionHistory(const AppState &state);

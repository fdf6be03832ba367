#pragma once

// Opening a workspace folder: from the folder panel, a folder dropped on the welcome window, the
// recent list (also after the workspace moved) and the command line. A folder that is not yet a
// workspace becomes one where it is; through the panel and a drop the user is asked first.
//
// Problems are reported where the user looks: as the project window's error text while that
// window shows, else in an alert with one "OK". Under the test runner the error text is used
// instead of the alert.
//
// Threads: main thread; questions and panels go through the dialog service and resume there.
//
// Failure: a folder that is missing (or a file in its place) reports "Couldn't find", a failed
// attach "could not be opened" with the reason. Cancelled panels and questions change nothing.

#include <QCoroTask>
#include <QString>
#include <QUrl>

class AppState;

// Asks for a folder and opens it as openWorkspaceAsking() does.
QCoro::Task<> openWorkspacePanel(AppState &state);
// Opens the folder, asking first whether to make a workspace of a present folder that is not one.
QCoro::Task<> openWorkspaceAsking(AppState &state, QUrl folder);
// Opens the folder without asking.
void openWorkspace(AppState &state, const QUrl &folder);
// Asks where the moved recent workspace is now, forgets the old place and opens the new one.
QCoro::Task<> locateRecentWorkspace(AppState &state, QUrl oldFolder);
// Shows the problem (see above); an alert is not waited for.
void reportWorkspaceProblem(AppState &state, const QString &message, const QString &detail);

#pragma once

// What the workspace layout of the welcome window says, apart from its widgets: a project card's
// line of facts (length, size, age), the sidebar's workspace location and folder tooltips, the
// choice between a library row and a plain folder row, and the one-line summary of a built-in
// structure in the New Video sheet.
//
// Choices: sizes are written by QLocale::formattedDataSize in decimal units (1 kB = 1000 bytes),
// as file managers count them; ages are English words from a small function of our own, since Qt
// has no relative date formatter. Every input is shown without undefined behaviour: a length that
// is not a number or negative reads 0:00, one that is infinite or too long for a 64-bit count of
// seconds reads "--:--"; a negative size reads as zero bytes.
//
// Threads: any; the folder tests ask the file system synchronously at each call.

#include "model/workspace/WorkspaceEntry.h"
#include "templates/BuiltInStructure.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace Welcome {

// Whole minutes, a colon and two digits of seconds, truncated toward zero: 3725 s reads "62:05".
QString durationText(double seconds);
// "1.5 MB", "0 bytes".
QString sizeText(qint64 bytes);
// "now", "5 minutes ago", "yesterday", "last week", "3 months ago", "in 2 days", "next year".
QString relativeDate(const QDateTime &then, const QDateTime &now);
// Length, size and age joined by " · ".
QString factsLine(const Workspace::Entry &entry, const QDateTime &now);

// The folder holding the workspace, with a leading home folder as "~".
QString workspaceLocation(const QUrl &workspace);
// The folder's path, and " is missing" after it when nothing is there.
QString mediaFolderTooltip(const QUrl &folder, bool present);
// True when something (a folder or not) is at the media folder's path now.
bool isPresentMediaFolder(const QUrl &folder);
// True when something is at the folder's path and at its child "library.db", tested in that order.
bool isLibraryFolder(const QUrl &folder);

// "5 shots · 31 s": the structure's picture slots and their length rounded to whole seconds.
QString structureSummary(BuiltInStructure structure);

} // namespace Welcome

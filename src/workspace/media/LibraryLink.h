#pragma once

// The editor's knowledge of Tessaline, the sibling media-library application: a Tessaline library
// is a folder holding the library database "library.db", with its footage in the folder
// "originals" beside it. A library serves a workspace as a media folder, always recorded by its
// root folder. Nothing here reads or writes the database.
//
// The application is found by its desktop entry, com.calderwick.Tessaline.desktop, in the XDG
// applications folders; its command-line tool is the executable "tessaline" on PATH, taken only
// while the application is found. Both are looked up anew at every call, so installing or
// removing Tessaline shows at the next one.
//
// Failure: none is reported. A folder whose entries cannot be tested counts as no library; a
// missing application makes `appURL`, `icon` and `tool` absent, `open` show the download page and
// the guide section carry the not-installed paragraph.
//
// Threads: the caller's; `open` on the main thread.

#include "model/overlays/RGBAColor.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace LibraryLink {

inline const QString desktopEntryID = QStringLiteral("com.calderwick.Tessaline.desktop");
inline const QString toolName = QStringLiteral("tessaline");
// Where the application is offered; opened when it is not installed.
inline const QUrl downloadPage = QUrl(QStringLiteral("https://calderwick.com/tessaline"));

// The accent colour of library rows.
const RGBAColor &tint();

// The application's desktop entry file, or none when Tessaline is not installed.
std::optional<QUrl> appURL();
// The icon name (or icon file) of the application's entry; none without the application or when
// its entry names no icon.
std::optional<QString> icon();
// The library tool's path: an executable "tessaline" on PATH while the application is found.
std::optional<QString> tool();
// Starts the application with the library folder, detached; without it, opens the download page.
void open(const QUrl &library);

// The library the folder belongs to: the folder itself when it holds library.db, its parent when
// the folder is that library's "originals" (exactly so named), else none.
std::optional<QUrl> library(const QUrl &containing);

// The folders among `folders` that hold library.db themselves, in the given order.
QList<QUrl> libraries(const QList<QUrl> &folders);

// The guide's "## Libraries" section for these libraries and the tool's path, ending in a blank
// line; empty without libraries. Paths in the two command lines are quoted for the shell
// (ShellWords.h); the lists show them as they are.
QString guideSection(const QList<QUrl> &libraries, const std::optional<QString> &tool);

} // namespace LibraryLink

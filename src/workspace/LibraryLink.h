#pragma once

// The editor's knowledge of Tessaline libraries: a Tessaline library is a folder holding the
// library database "library.db", with its footage in the folder "originals" beside it. A library
// serves a workspace as a media folder, always recorded by its root folder. Nothing here reads or
// writes the database.
//
// Failure: none; a folder whose entries cannot be tested counts as no library.
//
// Threads: the caller's; each call tests the disk.

#include <QList>
#include <QUrl>

#include <optional>

namespace LibraryLink {

// The library the folder belongs to: the folder itself when it holds library.db, its parent when
// the folder is that library's "originals" (exactly so named), else none.
std::optional<QUrl> library(const QUrl &containing);

// The folders among `folders` that hold library.db themselves, in the given order.
QList<QUrl> libraries(const QList<QUrl> &folders);

} // namespace LibraryLink

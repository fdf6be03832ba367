#pragma once

// The user's recently opened or saved documents, newest first, for the welcome window and the
// recent-documents menu. Linux keeps no such list for an application, so this is our own, in the
// standard preferences store (shared by every profile), capped at `capacity` entries.

#include <QList>
#include <QUrl>

namespace RecentDocuments {

inline constexpr int capacity = 10;

// The documents as they now stand, newest first.
QList<QUrl> urls();
// Puts the document first, dropping an earlier entry of the same file and the oldest beyond
// `capacity`.
void note(const QUrl &url);
// Forgets every document.
void clear();

} // namespace RecentDocuments

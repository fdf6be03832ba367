#pragma once

// The user's recently opened or saved documents, newest first, for the welcome window and the
// recent-documents menu. Linux keeps no such list for an application, so this is our own, in the
// standard preferences store (shared by every profile), capped at `capacity` entries.

#include <QList>
#include <QUrl>

#include <optional>

namespace RecentDocuments {

inline constexpr int capacity = 10;

// The documents as they now stand, newest first.
QList<QUrl> urls();
// Puts the document first, dropping an earlier entry of the same file and the oldest beyond
// `capacity`.
void note(const QUrl &url);
// Forgets every document.
void clear();
// The entries of `from`, or of the documents inside it when it is a folder, point at the same
// place under `to`, each where it stood in the list; without `to` they are dropped.
void follow(const QUrl &from, const std::optional<QUrl> &to);
// Drops the entries whose file has gone from the disk.
void forgetMissing();

} // namespace RecentDocuments

#pragma once

// The marker file, workspace.json: one JSON object of workspace-wide settings, written pretty with
// sorted keys, "/" unescaped, and one newline. Its keys: version and created (set-up's, once),
// mediaFolders (absolute standardized paths), about, canvas (an aspect preset's raw value, stored
// with every non-empty about text), seen (one-time hints shown, ascending) and hadVideos.
//
// Reading is lenient: a marker that is missing, unreadable or malformed, or whose top level is no
// object, reads as an empty object, and each reader gives its default. Writing is one
// read-modify-write that keeps every key it does not set and replaces the file atomically, so a
// reader never sees half a marker; the last writer wins.
//
// Failure: readers never fail. A writer fails with the system's reason when the file cannot be
// written, and refuses to replace a marker that exists but does not read as a JSON object (a typo
// in a hand edit, a folder, an unreadable file): writing only the keys at hand would lose the rest.
// Such a marker is left as it is, and the sentence names it.
//
// Threads: the caller's; there is no locking.

#include "model/Result.h"
#include "model/json/JSONValue.h"
#include "model/project/AspectPreset.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Workspace {

// The marker's object, or an empty one (see above).
JSONValue::Object marker(const QUrl &workspace);

// The string elements of mediaFolders in order ("~" and "~/" are the home folder), as folder
// URLs; other elements, and paths that are neither absolute nor under "~", are skipped.
QList<QUrl> mediaFolders(const QUrl &workspace);
// about when it is a non-empty string.
std::optional<QString> about(const QUrl &workspace);
// The preset whose raw value canvas holds; portrait for anything else.
AspectPreset canvas(const QUrl &workspace);
// The string elements of seen.
QSet<QString> seen(const QUrl &workspace);
// hadVideos read leniently as a boolean ("yes", 1, true); false otherwise.
bool hadVideos(const QUrl &workspace);

// Reads the marker, lets `change` set or remove its keys, and writes it back (see above).
Result<void> updateMarker(const QUrl &workspace, const std::function<void(JSONValue::Object &)> &change);
// Stores each folder's standardized path under mediaFolders, in the given order.
Result<void> setMediaFolders(const QList<QUrl> &folders, const QUrl &workspace);

// Writes `object` as the marker's text at `path`, atomically.
Result<void> writeMarker(const QString &path, const JSONValue::Object &object);

} // namespace Workspace

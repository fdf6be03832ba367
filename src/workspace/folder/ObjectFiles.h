#pragma once

// The files the program keeps in a workspace. Its JSON object files (workspace.json,
// .claude/settings.json) are read leniently, and told apart from files that are there but cannot
// be read as an object, which a read-modify-write must leave alone rather than replace with only
// the keys at hand. Generated files are rewritten only when their text changes.

#include "model/Result.h"
#include "model/json/JSONValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Workspace {

// The file's object when it reads, parses and holds an object at its top; none otherwise.
std::optional<JSONValue::Object> readObjectFile(const QString &path);
// True when anything at all is at the path, a dangling symbolic link included.
bool occupied(const QString &path);
// The pretty text, keys sorted and "/" unescaped, with one newline.
QByteArray objectFileText(const JSONValue::Object &object);
// Replaces the file atomically unless it holds exactly `text`; a failure names the file.
Result<void> writeWhenChanged(const QString &path, const QByteArray &text);

} // namespace Workspace

#pragma once

// What a later launch tells the primary editor of its profile: one compact JSON line,
// {"arguments":[...]}, holding the launch's own arguments (paths made absolute), and the primary's
// answer, the line "ok". No arguments means "reopen": show the welcome window when no editor window
// shows, else bring the editor forward.
//
// Lines come from another process, so reading is strict: anything but an object whose "arguments"
// is an array of strings is refused, as is a line longer than maxLineBytes.
//
// Threads: pure functions; any thread.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace InstanceMessage {

// Bytes of one line, newline included; longer lines are refused unread.
constexpr qsizetype maxLineBytes = 64 * 1024;
inline constexpr char reply[] = "ok\n";

QByteArray encode(const QStringList &arguments);
// The arguments of one line without its newline; none when the line is not one.
std::optional<QStringList> decode(const QByteArray &line);

// The arguments as the primary should read them: those that start with "-" (options) are left out,
// URLs with a scheme stay as written, and every other argument is a path made absolute against
// `folder`.
QStringList forwardable(const QStringList &arguments, const QString &folder);

} // namespace InstanceMessage

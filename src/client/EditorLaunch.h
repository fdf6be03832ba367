#pragma once

// Where the editor's executable lies, and how the client starts it in the background.
//
// The `vistrel` command is a small executable that runs the client itself and loads none of the
// editor's libraries; the editor is vistrel-editor beside it, which `vistrel` starts for every
// other use. The editor is given the command's own path as its first argument, so its name and
// the paths Qt derives from that name stay those of `vistrel`.
//
// launch(): the editor, without arguments, detached in a session of its own with its standard
// streams on /dev/null, so it outlives the client and never writes into the client's output. Up to
// four attempts, 0.7 s apart, until one starts. Nothing is reported: the client's wait for the
// socket decides.
//
// Threads: the client's one thread; the client must have no other threads (it forks).

#include <QByteArray>

namespace EditorLaunch {

inline constexpr char commandName[] = "vistrel";
inline constexpr char editorName[] = "vistrel-editor";

// The running executable, its links resolved.
QByteArray ownExecutable();
// vistrel-editor in the running executable's folder.
QByteArray editorExecutable();

void launch();

} // namespace EditorLaunch

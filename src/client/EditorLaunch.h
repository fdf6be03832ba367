#pragma once

// Where the editor's executable lies, and how the client starts it in the background and, when it
// never answers, ends it.
//
// The `vistrel` command is a small executable that runs the client itself and loads none of the
// editor's libraries; the editor is vistrel-editor beside it, which `vistrel` starts for every
// other use. The editor is given the command's own path as its first argument, so its name and
// the paths Qt derives from that name stay those of `vistrel`.
//
// launch(): the editor, without arguments, in a session of its own with its standard streams on
// /dev/null, so it outlives the client and never writes into the client's output. A profile lock
// the client holds passes to the editor (ProfileLock.h), so the profile stays held while the
// editor starts; the client's own descriptor stays the client's to close. Up to four
// attempts, 0.7 s apart, until one starts. The editor stays the client's child until the client
// ends, so the client can still end it without ever signalling a stranger.
//
// Threads: the client's one thread; the client must have no other threads (it forks).

#include <optional>
#include <string>

#include <sys/types.h>

namespace EditorLaunch {

inline constexpr char commandName[] = "vistrel";
inline constexpr char editorName[] = "vistrel-editor";

// The running executable, its links resolved.
std::string ownExecutable();
// vistrel-editor in the running executable's folder.
std::string editorExecutable();

// An editor this client started.
struct Launched
{
    pid_t pid = -1;
    // Refers to the process itself, for waiting on its end.
    int pidfd = -1;
};

// The started editor, or none when no attempt could start it. `lock` is a descriptor that holds
// the profile's lock, handed to the editor, or -1.
std::optional<Launched> launch(int lock);

// Ends a launched editor: asks it to stop (SIGTERM, its orderly stop), kills it when it has not
// ended 5 s later, and collects it.
void end(const Launched &editor);

} // namespace EditorLaunch

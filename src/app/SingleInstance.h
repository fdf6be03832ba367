#pragma once

// One editor per profile, decided by the process entry before any application object exists.
//
// A plain launch takes the profile's lock (client/ProfileLock.h), or adopts the lock that the
// `vistrel` command or the client took for it before starting it. The process that holds it is the
// primary: it listens on the instance socket and keeps the lock until it ends. A launch that finds
// the lock held sends its arguments to the primary (InstanceMessage.h), waits for "ok" and ends
// with 0; when no answer comes within patience it says "Vistrel is already running but does not
// answer." and ends with 1. While the primary is still between taking the lock and listening, the
// later launch keeps trying, and takes the lock itself if the primary ends meanwhile, so two
// launches at one instant leave one editor.
//
// Runs started with a launch or debugging switch or under a test runner stand alone: they take no
// lock and forward nothing, and a lock handed to them is let go at once. Whether such a run opens
// the command socket is decided when it would open it (CommandLineServer.h). A lock that cannot be
// taken at all (an unwritable data folder) also makes the run stand alone, and the reason is logged.
//
// Threads: the process's only thread, before the application exists.

#include "LaunchEnvironment.h"
#include "client/CLISocket.h"
#include "platform/files/FileDescriptor.h"

#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace SingleInstance {

inline constexpr std::chrono::milliseconds patience {5000};
inline constexpr char silentPrimary[] = "Vistrel is already running but does not answer.";

struct Claim
{
    enum class Role { primary, alone, forwarded, silent };

    Role role = Role::alone;
    // The primary's: held for the life of the process.
    std::unique_ptr<FileDescriptor> lock;
    // The primary's instance socket; none when it could not be opened.
    std::optional<CLISocket::Listener> listener;
};

// Whether the environment makes the run stand alone: any VISTREL_AUTO… or VISTREL_DEBUG_…
// switch, VISTREL_WINDOW, or a test runner's variable (presence alone counts).
bool standsAlone(const LaunchEnvironment &environment);

// Decides the run's role for its `arguments` (without the executable), sending them to the
// primary when there is one and waiting up to `wait` for its answer. `lockPath` and `socketPath`
// are the profile's files. Takes the lock handed to this process, if any, out of its environment.
Claim claim(const QStringList &arguments, const LaunchEnvironment &environment, const QString &lockPath,
            const QString &socketPath, std::chrono::milliseconds wait = patience);

// The process status of a run that does not become an editor: 0 forwarded, 1 silent.
std::optional<int> exitStatus(const Claim &claim);

} // namespace SingleInstance

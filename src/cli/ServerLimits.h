#pragma once

// What the command server lets one client, and all of them together, hold in the editor, so that
// no client makes it buffer without bound or take the descriptors the editor's own work needs
// (saves, media readers, the event loop's wake-up pipes). The defaults suit the editor; tests make
// them small.

#include <QtGlobal>

#include <chrono>

// A quarter of this process's descriptor limit, between 4 and 256: the other three quarters stay
// the editor's.
int connectionsForDescriptorLimit();

struct ServerLimits
{
    // Connections open at once. A new one past it takes the place of the connection idle longest,
    // or waits to be accepted while every connection has a request running or replies to take.
    int connections = connectionsForDescriptorLimit();
    // Requests of one connection that run at once; its further lines wait, and reading it stops.
    int requestsInFlight = 16;
    // Reply bytes waiting for one connection at which its lines stop being read, until it takes
    // them.
    qsizetype pausedOutputBytes = 1024 * 1024;
    // Reply bytes waiting for one connection past which it is closed.
    qsizetype maxOutputBytes = 256 * 1024 * 1024;
    // A connection with no request running on which no byte moved for this long is closed: an idle
    // client, or one that stopped taking its replies.
    std::chrono::milliseconds idleTimeout = std::chrono::minutes(2);
};

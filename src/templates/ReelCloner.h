#pragma once

// The reel cloning pipeline. The editor state owns one, created idle; it runs no stage until the
// cloning issue lands.

class ReelCloner
{
public:
    ReelCloner() = default;
    ReelCloner(const ReelCloner &) = delete;
    ReelCloner &operator=(const ReelCloner &) = delete;

    bool isRunning() const { return false; }
};

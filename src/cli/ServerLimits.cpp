/*
 * Derives a connection cap from the process's soft descriptor limit.
 */
#include "ServerLimits.h"

#include <algorithm>

#include <sys/resource.h>

int connectionsForDescriptorLimit()
{
    constexpr rlim_t fewest = 4;
    constexpr rlim_t most = 256;
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return static_cast<int>(most);
    // A limit of 400 gives 100; 8 gives 2, raised to 4.
    return static_cast<int>(std::clamp(limit.rlim_cur / 4, fewest, most));
}

#include "platform/process/FreedMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include <malloc.h>
#include <unistd.h>

namespace {

// The resident bytes not in use after the last return, lowered whenever they are found lower
// since: more than that is what the last return did not see.
std::atomic<std::size_t> notInUseAfterReturn = 0;

// Resident pages less those shared with files, from the process's memory summary.
std::size_t residentAnonymousBytes()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    unsigned long size = 0, resident = 0, shared = 0;
    const bool read = std::fscanf(statm, "%lu %lu %lu", &size, &resident, &shared) == 3;
    std::fclose(statm);
    return read && resident > shared ? (resident - shared) * std::size_t(sysconf(_SC_PAGESIZE)) : 0;
}

// The resident bytes of the process's own memory (not of files) that the allocator's blocks in use
// do not account for: free pages not yet returned, stacks, other mappings.
std::size_t residentNotInUse()
{
    const struct mallinfo2 info = mallinfo2();
    const std::size_t inUse = info.uordblks + info.hblkhd;
    const std::size_t resident = residentAnonymousBytes();
    return resident > inUse ? resident - inUse : 0;
}

} // namespace

void returnFreedMemory()
{
    const std::size_t notInUse = residentNotInUse();
    const std::size_t lowest = std::min(notInUseAfterReturn.load(), notInUse);
    if (notInUse < lowest + freedMemoryWorthReturning) {
        notInUseAfterReturn = lowest;
        return;
    }
    malloc_trim(0);
    notInUseAfterReturn = residentNotInUse();
}

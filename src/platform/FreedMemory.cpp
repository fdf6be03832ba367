#include "FreedMemory.h"

#include <algorithm>
#include <atomic>

#include <malloc.h>

namespace {

// The allocator's free bytes after the last return, lowered whenever they are found lower since:
// bytes freed beyond it are what the last return did not see.
std::atomic<std::size_t> freeAfterReturn = 0;

} // namespace

void returnFreedMemory()
{
    const std::size_t free = mallinfo2().fordblks;
    const std::size_t lowest = std::min(freeAfterReturn.load(), free);
    if (free < lowest + freedMemoryWorthReturning) {
        freeAfterReturn = lowest;
        return;
    }
    malloc_trim(0);
    freeAfterReturn = mallinfo2().fordblks;
}

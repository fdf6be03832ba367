#pragma once

// Giving memory the program freed back to the system. The allocator keeps freed pages for later
// requests, and a heap that held a large project stays that large after it closes, however little
// the next one needs; returning the free pages lets the resident size follow what is in use.
//
// Threads: any. It walks the allocator's arenas under their locks and has the system drop every
// free page: about a second for half a gigabyte here, so it belongs after a large release, once
// its results are on screen, never on a path someone waits on.

#include <cstddef>

// Fewer resident bytes freed since the last return are not worth the walk.
inline constexpr std::size_t freedMemoryWorthReturning = std::size_t(64) << 20;

// Returns the allocator's whole free pages to the system when the resident bytes its blocks in use
// do not explain grew by freedMemoryWorthReturning since the last return (or since they were
// lowest after it). Counted in resident bytes, not free ones: freed pages a return dropped and
// later requests wrote again count once more, though the allocator's count of free bytes is the
// same. Cheap when it does nothing: one count of the allocator's free lists and one read of the
// process's resident size.
void returnFreedMemory();

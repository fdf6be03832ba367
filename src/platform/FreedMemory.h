#pragma once

// Giving memory the program freed back to the system. The allocator keeps freed pages for later
// requests, and a heap that held a large project stays that large after it closes, however little
// the next one needs; returning the free pages lets the resident size follow what is in use.
//
// Threads: any; it walks the allocator's arenas under their locks, so it costs a few milliseconds
// on a large heap and belongs after a large release, not on a hot path.

// Returns the allocator's whole free pages to the system.
void returnFreedMemory();

#include "FreedMemory.h"

#include <malloc.h>

void returnFreedMemory()
{
    if (mallinfo2().fordblks >= freedMemoryWorthReturning)
        malloc_trim(0);
}

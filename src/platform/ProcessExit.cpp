/*
 * Both the C++ and the C output buffers are flushed by hand, because `_Exit` may drop whatever
 * they hold.
 */
#include "ProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

void endProcess(int status)
{
    std::cout.flush();
    std::fflush(stdout);
    std::_Exit(status);
}

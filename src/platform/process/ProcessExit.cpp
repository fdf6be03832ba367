/*
 * Flushes the C++ and C output buffers before asking the event loop to exit.
 */
#include "platform/process/ProcessExit.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>

void endProcess(int status)
{
    std::cout.flush();
    std::fflush(stdout);
    QCoreApplication::exit(status);
}

#pragma once

// Files of this process may not grow past 64 KB while it lives, as on a full disk; writes past
// that fail instead of raising the signal. The hard limit stays, so the old soft one comes back.

#include <csignal>

#include <sys/resource.h>

#include <gtest/gtest.h>

struct FullDisk
{
    rlimit before {};
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);

    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit limit {64 * 1024, before.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    }
};

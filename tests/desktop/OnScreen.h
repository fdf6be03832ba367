#pragma once

// The base of the desktop suite's tests: each skips, saying why, when no X display is given.

#include "Screen.h"

#include <gtest/gtest.h>

class OnScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!desktop::hasDisplay())
            GTEST_SKIP() << "No X display: the desktop suite runs on a real X server (set DISPLAY, e.g. "
                            "Xvfb :99 and DISPLAY=:99).";
    }
};

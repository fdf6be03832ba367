// The libraries' precompiled headers and what nearly every test reads besides.
#pragma once

#include "Precompiled.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

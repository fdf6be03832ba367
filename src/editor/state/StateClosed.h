#pragma once

// What work that outlived its editor state answers: "The project was closed." A still, an export
// or a command-line call that waited while the state went has nobody left to give its result to.
//
// Threads: any.

#include "model/Result.h"

Error stateClosed();

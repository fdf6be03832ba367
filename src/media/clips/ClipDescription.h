#pragma once

// A clip named in a sentence: text “Sale” by its title, placeholder “Hook”, the media's display
// name, or "clip" when the project no longer knows its media. The command line names clips so in
// its replies, and the commands in the refusals they give it.
//
// Threads: any; a plain function over values.

#include "model/project/Project.h"

#include <QString>

QString clipDescription(const Project &project, const Clip &clip);

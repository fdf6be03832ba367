#pragma once

// What a pure edit that makes something gives back: the new project, and what it made in it (a new
// clip's or track's id), so that the command storing the project can select or report it.

#include "model/project/Project.h"

template<class Made> struct ProjectEdit
{
    Project project;
    Made made;
};

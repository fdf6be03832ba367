#pragma once

// Libraries the program loads when it first needs them rather than at start (av/libraries/FFmpegLibraries.h,
// av/media/HeifLibrary.h, the sound devices' module of SoundDevices.h): opened by soname or path with
// dlopen, their functions found with dlsym. Errors carry the
// dynamic loader's own words ("libavformat.so.59: cannot open shared object file: No such file or
// directory"). A library opened here stays loaded for the life of the process, as a linked one would.
//
// Threads: any.

#include "model/Result.h"

#include <QByteArray>
#include <QStringList>

namespace SharedLibrary {

// The library of this soname or path, loaded with everything it needs.
Result<void *> open(const QByteArray &soname);

// The address of the function `name` in `library` (and the libraries it loaded).
Result<void *> symbol(void *library, const char *name);

// The function `name` of the first module of `places` (paths, tried in order) that loads and has
// it; else every place's reason, joined with "; ".
Result<void *> moduleEntry(const QStringList &places, const char *name);

} // namespace SharedLibrary

#pragma once

// Showing a file in the desktop's file manager: the freedesktop FileManager1 call on the session
// bus selects it in its folder; without a bus or a file manager that answers, the folder is opened
// with xdg-open. Nothing waits for the file manager, and nothing is reported: the file may not
// even exist yet, and the folder is shown all the same.
//
// Threads: main thread.

#include <QString>

namespace FileReveal {

void reveal(const QString &path);

} // namespace FileReveal

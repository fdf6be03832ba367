#pragma once

// Ending the process from inside the running editor with an exact status, for automation that
// reads the status. Standard output is flushed first; nothing else runs: no destructors, no
// atexit handlers, no application shutdown, so no project file or preference is written on the
// way out.

[[noreturn]] void endProcess(int status);

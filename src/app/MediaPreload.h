#pragma once

// What waits for the editor's first window: FFmpeg is loaded on the thread pool once that window
// has been exposed and painted, so the window neither waits for the libraries nor shares the
// processor and the dynamic loader with their loading, and the first import usually finds them
// loaded (a media use before then loads them itself); and start-up's work that the window does not
// need waits for it too (ProgramPort::afterFirstWindow()). A launch with a document is no exception:
// its project window shows before its media are probed.
//
// Threads: the main thread.

#include <functional>

class QCoreApplication;

namespace MediaPreload {

// Watches `application` for its first exposed window and loads FFmpeg once that window has shown;
// the function it returns runs its work then (at once after that), and drops it if the
// application ends first.
std::function<void(std::function<void()>)> afterFirstWindow(QCoreApplication &application);

} // namespace MediaPreload

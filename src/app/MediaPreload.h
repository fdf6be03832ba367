#pragma once

// What waits for the editor's first window: FFmpeg is loaded on the thread pool once that window
// has been exposed and painted, so the window neither waits for the libraries nor shares the
// processor and the dynamic loader with their loading, and the first import usually finds them
// loaded (a media use before then loads them itself); and start-up's work that the window does not
// need waits for it too (EditorHooks::afterFirstWindow). A launch with a document is no exception:
// its project window shows before its media are probed.
//
// Threads: the main thread.

class QCoreApplication;

namespace MediaPreload {

// Watches `application` for its first exposed window, fills the editor's afterFirstWindow hook and
// loads FFmpeg once that window has shown.
void afterFirstWindow(QCoreApplication &application);

} // namespace MediaPreload

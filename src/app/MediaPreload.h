#pragma once

// FFmpeg is loaded on the thread pool once the editor's first window has been exposed and painted:
// the window does not wait for the libraries nor share the processor with their loading, and the
// first import usually finds them loaded. A media use before then loads them itself.
//
// Threads: the main thread.

class QCoreApplication;

namespace MediaPreload {

// Watches `application` for its first exposed window.
void afterFirstWindow(QCoreApplication &application);

} // namespace MediaPreload

#pragma once

// What waits for the editor's first window: FFmpeg is loaded on the thread pool once that window
// has been exposed and painted, so the window neither waits for the libraries nor shares the
// processor with their loading, and the first import usually finds them loaded (a media use before
// then loads them itself); and start-up's work that the window does not need waits for it too
// (EditorHooks::afterFirstWindow).
//
// Threads: the main thread.

class QCoreApplication;

namespace MediaPreload {

enum class FFmpegLoad {
    afterFirstWindow,
    // For a launch that opens a document, whose media are probed while its project window is
    // made: FFmpeg loads while the welcome window is made.
    atOnce,
};

// Watches `application` for its first exposed window and fills the editor's afterFirstWindow hook;
// starts loading FFmpeg at the time `load` says.
void afterFirstWindow(QCoreApplication &application, FFmpegLoad load);

} // namespace MediaPreload

#pragma once

// Work that the welcome window's first text would wait for on the main thread, begun on a thread
// of its own while the main thread connects to the display and builds the window. Each library
// keeps what is loaded once per process, so the main thread later finds it ready, or, should it
// come first, waits for the same load rather than making a second. Each thread is joined when its
// object goes.
//
// Threads: made and destroyed on the main thread.

#include <thread>

// fontconfig's configuration and font caches: parsing its fifty-odd configuration files and
// mapping the caches takes several milliseconds. Made before the application, to overlap its
// connection to the display.
class FontconfigWarmUp
{
public:
    FontconfigWarmUp();

private:
    std::jthread m_loading;
};

// The session bus, which the accessibility bridge connects to at the first text a widget is given,
// blocking until it answers (or, with no bus in the environment, until the attempt to launch one
// fails). Made once the application exists; nothing without a display server, where no bridge is
// made.
class SessionBusWarmUp
{
public:
    SessionBusWarmUp();

private:
    std::jthread m_connecting;
};

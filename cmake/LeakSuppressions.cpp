// Linked into every executable of a sanitizer build. libx265 keeps one allocation of its own for the
// life of the process (export and HEIC encoding); libx264 was once seen losing two blocks of its own,
// our encoder context freed, when a process ended under heavy load; and fontconfig drops one when it
// cannot write its cache (a process whose files may not grow, as the full-disk export test makes);
// libdbus keeps a block of its session-bus connection, which a real display's desktop services open;
// libsrt (FFmpeg's SRT protocol, loaded with it) keeps a block for the thread that loaded it, which
// is a pool thread since FFmpeg loads after the first window, and is lost when that thread ends.
// None is ours to free, so the leak checker passes over them, in the tests and in the program the
// tests start alike.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libx264.so\n"
           "leak:libx265.so\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libsrt-gnutls.so\n";
}

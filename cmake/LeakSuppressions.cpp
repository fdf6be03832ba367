// Linked into every executable of a sanitizer build. libx265 keeps one allocation of its own for the
// life of the process (export and HEIC encoding), and fontconfig drops a block when it cannot write
// its cache (a test caps the size of files a process may write); neither is ours to free, so the
// leak checker passes over them, in the tests and in the program the tests start alike.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libx265.so\n"
           "leak:libfontconfig.so\n";
}

// Linked into every executable of a sanitizer build. libx265 keeps one allocation of its own for the
// life of the process (export and HEIC encoding), and fontconfig one from parsing its configuration
// when Qt registers our fonts at start-up; they are not ours to free, so the leak checker passes
// over them, in the tests and in the program the tests start alike.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libx265.so\nleak:libfontconfig.so\n";
}

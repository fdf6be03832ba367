// The libFuzzer main of one target, named at compile time by VISTREL_FUZZ_TARGET. A broken promise
// is printed and aborts, which libFuzzer records as a crash with its input. Each process keeps its
// files in a home of its own: the workers of one run write the same account and settings paths.
#include "FuzzTarget.h"
#include "fixtures/SuiteMain.h"
#include "styles/FontRegistry.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

const FuzzTarget *target = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer ends the process with exit(), after Qt's own globals are gone.
    // The home stays behind, inside the run's scratch folder that scripts/fuzz removes.
    static QTemporaryDir *home = fixtures::moveIntoOwnHome().release();
    static QGuiApplication *application = new QGuiApplication(*argc, *argv);
    (void)home;
    (void)application;
    FontRegistry::registerBundledFonts();
    target = findFuzzTarget(QStringLiteral(VISTREL_FUZZ_TARGET));
    if (!target) {
        std::fprintf(stderr, "No fuzz target named %s.\n", VISTREL_FUZZ_TARGET);
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (const std::optional<QString> broken = target->check(input)) {
        std::fprintf(stderr, "%s: %s\n", target->name, qPrintable(*broken));
        std::abort();
    }
    return 0;
}

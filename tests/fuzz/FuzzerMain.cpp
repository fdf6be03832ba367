// The libFuzzer main of one target, named at compile time by VISTREL_FUZZ_TARGET. A broken promise
// is printed and aborts, which libFuzzer records as a crash with its input. Each process keeps its
// files in a home of its own: the workers of one run write the same account and settings paths.
#include "FuzzTarget.h"
#include "fixtures/SuiteMain.h"
#include "styles/FontRegistry.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

const FuzzTarget *target = nullptr;

// Makes what Qt creates on a first paint (fonts, glyph caches, the raster engine's tables) before
// the target's finish hook is registered: exit() undoes registrations last to first, so all of it
// is still there while the hook waits for the target's threads.
void paintOnce()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawText(canvas.rect(), QStringLiteral("Vistrel"));
    painter.drawImage(QRectF(0, 0, 32, 32), picture);
}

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
    FontRegistry::ensureStyleFonts();
    target = findFuzzTarget(QStringLiteral(VISTREL_FUZZ_TARGET));
    if (!target) {
        std::fprintf(stderr, "No fuzz target named %s.\n", VISTREL_FUZZ_TARGET);
        std::exit(2);
    }
    if (target->finish) {
        paintOnce();
        std::atexit(target->finish);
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

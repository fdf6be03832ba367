// Runs the generated-project harness over many seeds, each printed before it runs, so that a crash
// or a sanitizer report names its seed too; prints every seed that fails with its project and its
// faults, and ends with status 1 when one did.
//
//   timelines_fuzz [FIRST [COUNT]] [--thorough]
//
// FIRST defaults to 1 and COUNT to 100. --thorough plays every frame from 0 and exports the whole
// piece. The process runs in a home of its own under TMPDIR, as the test suites do; scripts/fuzz
// timelines runs several of these side by side and carries on past a crash.
#include "ProjectGenerator.h"
#include "TimelineHarness.h"
#include "TimelineMedia.h"
#include "app/Session.h"
#include "editor/state/AppState.h"
#include "fixtures/SuiteMain.h"
#include "kit/TypeScale.h"
#include "media/AssetServices.h"
#include "render/media/AssetStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace {

struct Range
{
    uint64_t first = 1;
    uint64_t count = 100;
    bool thorough = false;
};

Range rangeOf(const QStringList &arguments)
{
    Range range;
    QStringList numbers;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--thorough"))
            range.thorough = true;
        else
            numbers << argument;
    }
    if (!numbers.isEmpty())
        range.first = numbers[0].toULongLong();
    if (numbers.size() > 1)
        range.count = numbers[1].toULongLong();
    return range;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("XCTestConfigurationFilePath", "vistrel-ctest");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> home = fixtures::moveIntoOwnHome();
    QApplication application(argc, argv);
    kit::registerUiFace();
    const Range range = rangeOf(application.arguments());

    Session session;
    AppState &state = session.state();
    const Result<TimelineMedia> media = TimelineMedia::import(state);
    if (!media) {
        std::fprintf(stderr, "The media did not import: %s\n", qPrintable(media.error().message));
        return 2;
    }
    if (!QTest::qWaitFor([&] { return assets(state).filler().has_value(); }, 60000)) {
        std::fprintf(stderr, "The black filler did not load.\n");
        return 2;
    }
    TimelineHarness harness(state);
    const TimelineHarness::Depth depth
        = range.thorough ? TimelineHarness::thorough() : TimelineHarness::quick();
    QElapsedTimer clock;
    clock.start();
    int failed = 0;
    for (uint64_t seed = range.first; seed < range.first + range.count; ++seed) {
        std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        const GeneratedProject generated = generateProject(seed, *media);
        const QStringList faults = harness.run(generated, depth);
        if (faults.isEmpty())
            continue;
        ++failed;
        std::printf("FAILED seed %llu\n%s\n  %s\n", static_cast<unsigned long long>(seed),
                    qPrintable(generated.description()), qPrintable(faults.join(QStringLiteral("\n  "))));
        std::fflush(stdout);
    }
    std::printf("%llu seeds from %llu, %d failed, %.1f s\n", static_cast<unsigned long long>(range.count),
                static_cast<unsigned long long>(range.first), failed, clock.elapsed() / 1000.0);
    return failed == 0 ? 0 : 1;
}

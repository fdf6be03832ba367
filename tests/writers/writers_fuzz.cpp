// Runs the writers' race over many seeds, each printed before it runs; prints every seed that failed
// (a confirmed edit lost or gone from its editor's view, an editor's bad end) with its plan, and
// ends with status 1 when one did.
//
//   writers_fuzz [FIRST [COUNT [VISTREL]]]
//
// FIRST defaults to 1 and COUNT to 100; VISTREL names another build's `vistrel` to race instead of
// this one's, to see whether a seed finds a fault there. With VISTREL_KEEP_FAILED set to a folder,
// each failing seed leaves its race's home in a folder of that seed's name there, with "race.log". The
// process runs in a home of its own under TMPDIR, as the test suites do, and each race starts its editor in a
// home of its own inside it.
#include "WritersHarness.h"
#include "fixtures/SuiteMain.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("XCTestConfigurationFilePath", "vistrel-ctest");
    const std::unique_ptr<QTemporaryDir> home = fixtures::moveIntoOwnHome();
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const uint64_t first = arguments.size() > 1 ? arguments[1].toULongLong() : 1;
    const uint64_t count = arguments.size() > 2 ? arguments[2].toULongLong() : 100;
    int failed = 0;
    int confirmed = 0;
    for (uint64_t seed = first; seed < first + count; ++seed) {
        std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        const Writers::Plan plan = Writers::planFor(seed);
        const QString keep = qEnvironmentVariable("VISTREL_KEEP_FAILED");
        const Writers::Outcome outcome
            = Writers::race(plan, arguments.value(3),
                            keep.isEmpty() ? QString() : keep + QStringLiteral("/") + QString::number(seed));
        confirmed += outcome.confirmed;
        std::printf("  %d confirmed, %d held, %d taken by the outsider\n", outcome.confirmed, outcome.held,
                    outcome.overwritten);
        if (outcome.failed()) {
            ++failed;
            std::printf("FAILED\n%s\n%s\n", qPrintable(outcome.faults()), qPrintable(plan.describe()));
        }
    }
    std::printf("%llu seeds from %llu, %d confirmed edits, %d failed\n",
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(first), confirmed,
                failed);
    return failed == 0 ? 0 : 1;
}

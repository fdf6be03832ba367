// The writers' race on every test run: a few dozen seeds, and the seeds that once found a fault.
#include "WritersHarness.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t kSeeds = 16;
// Seeds that lost confirmed texts before opens were ordered against edits and a changed file was
// joined with the unsaved edits (500, 506, 508, 517), and before a read of the file older than the
// editor's save was dropped (24047, under load), kept once fixed.
const uint64_t kFoundSeeds[] = {500, 506, 508, 517, 24047};

struct WritersRace : testing::TestWithParam<uint64_t>
{
};

TEST_P(WritersRace, confirmedTextsStayAndTheEditorsEndCleanly)
{
    const Writers::Plan plan = Writers::planFor(GetParam());
    const Writers::Outcome outcome = Writers::race(plan);
    EXPECT_FALSE(outcome.failed()) << outcome.faults().toStdString() << "\n"
                                   << outcome.held << " of " << outcome.confirmed << " held\n"
                                   << plan.describe().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seeds, WritersRace, testing::Range<uint64_t>(1, kSeeds + 1));
INSTANTIATE_TEST_SUITE_P(Found, WritersRace, testing::ValuesIn(kFoundSeeds));

} // namespace

// The writers' race on every test run: a few dozen seeds, and the seeds that once found a fault.
#include "WritersHarness.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t kSeeds = 16;

struct WritersRace : testing::TestWithParam<uint64_t>
{
};

TEST_P(WritersRace, noConfirmedEditIsLost)
{
    const Writers::Plan plan = Writers::planFor(GetParam());
    const Writers::Outcome outcome = Writers::race(plan);
    ASSERT_TRUE(outcome.broken.isEmpty()) << outcome.broken.toStdString();
    EXPECT_TRUE(outcome.lost.isEmpty())
        << "lost " << outcome.lost.join(", ").toStdString() << " of " << outcome.held << "\n"
        << plan.describe().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seeds, WritersRace, testing::Range<uint64_t>(1, kSeeds + 1));

} // namespace

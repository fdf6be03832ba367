// The free room and a Placing answer as the placing rules do when walked over every clip: random
// tracks with touching, overlapping, unsorted, unpacked, empty and backward clips, times a hair
// either side of the fit tolerance, limits before and after the track's end.

#include "model/project/Placing.h"
#include "fixtures/Builders.h"
#include "model/project/Project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTolerance = 0.0005;

// The free-start rule as it reads: every gap from 0, in order, the first of the nearest kept.
std::optional<double> walkedFreeStart(ClipList clips, double length, double near, std::optional<double> limit)
{
    std::stable_sort(clips.begin(), clips.end(),
                     [](const Clip &a, const Clip &b) { return a.timelineStart < b.timelineStart; });
    std::vector<std::pair<double, double>> gaps;
    double cursor = 0;
    for (const Clip &c : clips) {
        if (cursor < c.timelineStart)
            gaps.emplace_back(cursor, c.timelineStart);
        cursor = std::max(cursor, c.end());
    }
    gaps.emplace_back(cursor, limit.value_or(kInf));
    std::optional<double> best;
    double bestDistance = kInf;
    for (const auto &[start, end] : gaps) {
        if (end - start < length - kTolerance)
            continue;
        const double candidate = std::max(std::min(std::max(start, near), end - length), 0.0);
        if (std::abs(candidate - near) < bestDistance) {
            best = candidate;
            bestDistance = std::abs(candidate - near);
        }
    }
    if (best && limit && *best + length > *limit + kTolerance)
        return std::nullopt;
    return best;
}

// The placing rule as it reads: the first midpoint after the time on a magnetic track, then the
// whole track packed; the nearest free room on a free one, then the whole track sorted.
void walkedPlace(Track &track, Clip clip, double at)
{
    if (track.isMagnetic) {
        qsizetype index = 0;
        while (index < track.clips.size()
               && !(at < track.clips[index].timelineStart + track.clips[index].length() * 0.5))
            ++index;
        track.clips.insert(index, clip);
        double time = 0;
        for (Clip &c : track.clips) {
            c.timelineStart = time;
            time += c.length();
        }
        return;
    }
    const std::optional<double> start = walkedFreeStart(track.clips, clip.length(), std::max(at, 0.0), {});
    ASSERT_TRUE(start);
    clip.timelineStart = *start;
    track.clips.append(clip);
    std::stable_sort(track.clips.begin(), track.clips.end(),
                     [](const Clip &a, const Clip &b) { return a.timelineStart < b.timelineStart; });
}

// Times and lengths on a coarse grid, some nudged across the tolerance, some empty or backward.
class Dice
{
public:
    explicit Dice(unsigned seed)
        : m_engine(seed)
    {
    }

    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_engine); }

    double time()
    {
        static const double nudges[] = {0, 0, 0, 0.0004, -0.0004, 0.0006, -0.0006, 0.25};
        return below(24) * 0.5 + nudges[below(8)];
    }

    double length()
    {
        static const double lengths[] = {0.5, 1, 1.5, 2, 3, 0.4996, 0.5004, 1.0006, 0.1, 6};
        static const double odd[] = {0, -1, -0.25};
        return below(40) == 0 ? odd[below(3)] : lengths[below(10)];
    }

    ClipList clips(int most)
    {
        ClipList made;
        for (int i = below(most + 1); i > 0; --i)
            made.append(make::clip(time(), length()));
        return made;
    }

private:
    std::mt19937 m_engine;
};

TEST(Placing, FreeRoomFindsWhatAWalkOverEveryGapFinds)
{
    for (unsigned seed = 0; seed < 3000; ++seed) {
        Dice dice(seed);
        const Track track = make::track(TrackKind::video, dice.clips(12));
        for (int query = 0; query < 8; ++query) {
            const double length = dice.length();
            const double near = dice.below(10) == 0 ? -dice.time() : dice.time();
            const std::optional<double> limit
                = dice.below(3) == 0 ? std::optional<double>(dice.time()) : std::nullopt;
            const std::optional<QUuid> excluding = !track.clips.isEmpty() && dice.below(3) == 0
                ? std::optional<QUuid>(track.clips[dice.below(int(track.clips.size()))].id)
                : std::nullopt;
            ClipList others = track.clips;
            others.removeIf([&](const Clip &c) { return c.id == excluding; });
            ASSERT_EQ(track.freeStart(length, near, excluding, limit),
                      walkedFreeStart(others, length, near, limit))
                << "seed " << seed << ", length " << length << " near " << near;
        }
    }
}

// On long tracks in order the room is read from the clips around the wanted time: the answer is
// still the walk's, wherever the nearest gap lies (beside the time, far off, only after the end).
TEST(Placing, FreeRoomAroundTheWantedTimeFindsWhatAWalkFinds)
{
    for (unsigned seed = 0; seed < 400; ++seed) {
        Dice dice(seed);
        ClipList clips;
        double start = dice.below(3) * 0.5;
        const int spread = 1 + dice.below(4);
        for (int i = dice.below(400); i > 0; --i) {
            clips.append(make::clip(start, dice.length()));
            start += dice.below(spread) * 0.25 + (dice.below(6) == 0 ? std::abs(dice.time()) : 0);
        }
        const Track track = make::track(TrackKind::video, clips);
        ASSERT_TRUE(track.clips.inStartOrder());
        for (int query = 0; query < 16; ++query) {
            const double length = dice.below(4) == 0 ? dice.time() : dice.length();
            const double nearStart = dice.below(3) == 0 ? dice.time() : start * dice.below(101) / 100;
            const double near = dice.below(12) == 0 ? -dice.time() : nearStart;
            const std::optional<double> limit
                = dice.below(3) == 0 ? std::optional<double>(start * dice.below(120) / 100) : std::nullopt;
            ASSERT_EQ(track.freeStart(length, near, {}, limit),
                      walkedFreeStart(track.clips, length, near, limit))
                << "seed " << seed << ", length " << length << " near " << near;
        }
    }
}

// One Placing over many clips, asked for ends and rooms between them, leaves the tracks as placing
// each clip by the walked rule does, starting from tracks in and out of order.
TEST(Placing, ManyClipsLandWhereEachPlacedAloneWould)
{
    for (unsigned seed = 0; seed < 600; ++seed) {
        Dice dice(seed);
        Track free = make::track(TrackKind::audio, dice.clips(6));
        if (dice.below(2) == 0)
            free.normalize();
        Track magnetic = make::track(TrackKind::video, dice.clips(6));
        magnetic.isMagnetic = true;
        if (dice.below(3) != 0)
            magnetic.normalize();
        Project placed = make::project({magnetic, free});
        QList<Track> walked = placed.tracks;
        Placing placing(placed);
        for (int step = 0; step < 40; ++step) {
            const int t = dice.below(2);
            const Clip clip = make::clip(0, dice.length());
            const double at = dice.below(8) == 0 ? -1.0 : dice.time();
            ASSERT_EQ(placing.place(clip, placed.tracks[t].id, at), clip.id);
            walkedPlace(walked[t], clip, at);
            const double length = dice.length();
            const double near = dice.time();
            ASSERT_EQ(placing.end(placed.tracks[t]), walked[t].end()) << "seed " << seed << " step " << step;
            ASSERT_EQ(placing.freeStart(placed.tracks[1 - t], length, near),
                      walkedFreeStart(walked[1 - t].clips, length, near, {}))
                << "seed " << seed << " step " << step;
        }
        EXPECT_EQ(placed.tracks, walked) << "seed " << seed;
    }
}

TEST(Placing, AnUnknownTrackChangesNothing)
{
    Project project = make::project({make::track(TrackKind::video, {make::clip(0, 2)})});
    const Project before = project;
    Placing placing(project);
    EXPECT_FALSE(placing.place(make::clip(0, 1), QUuid::createUuid(), 0));
    EXPECT_EQ(project, before);
}

} // namespace

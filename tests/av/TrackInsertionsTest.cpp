/*
 * Lays batches of insertions with av::insertTimeRanges() and compares the track with one built by
 * calling insertTimeRange() for each insertion in turn. Rows are short tick triples that the
 * helpers turn into insertions of one shared movie; both layouts must then agree in segment count,
 * source and target, and the batch must report how many insertions it accepted. A last test passes
 * only refusable insertions and expects a count of 0 and an empty track.
 */
#include "platform/av/composition/TrackInsertions.h"
#include "fixtures/MediaFixtures.h"
#include "platform/av/composition/Composition.h"

#include <gtest/gtest.h>

#include <random>

using av::Asset;
using av::CompositionSegment;
using av::CompositionTrack;
using av::MediaTime;
using av::MediaTimeRange;
using av::TimeRangeInsertion;
using av::TrackType;

namespace {

// Times here count in 1/600 s, so 300 is half a second.
MediaTime ticks(qint64 value)
{
    return MediaTime(value, 600);
}

std::shared_ptr<const Asset> movie()
{
    // Opened by the first call and kept, so both layouts name one asset object when their segments
    // are compared.
    static const std::shared_ptr<const Asset> asset
        = Asset::open(fixtures::media(QStringLiteral("portrait.mp4"))).value();
    return asset;
}

// {source start, duration, at} in ticks; a negative duration asks for a refused insertion.
struct Insert
{
    // {60, 300, 600} takes half a second of the movie from 0.1 s on and lays it at 1 s.
    qint64 source;
    qint64 duration;
    qint64 at;
};

TimeRangeInsertion insertion(const Insert &insert, TrackType type = TrackType::video)
{
    // Dereferenced unchecked: the movie must have a track of the type asked for.
    const av::AssetTrack track = *movie()->firstTrack(type);
    return {{ticks(insert.source), ticks(insert.duration)},
            movie(),
            track.streamIndex,
            track.type,
            ticks(insert.at)};
}

// The layout as one insertTimeRange() after another makes it.
QList<CompositionSegment> oneByOne(const std::vector<Insert> &inserts, const std::vector<Insert> &first = {})
{
    CompositionTrack track(1, TrackType::video);
    // `first` goes in ahead of `inserts`. Results are dropped, so a refused row does not stop
    // those behind it.
    for (const std::vector<Insert> *batch : {&first, &inserts}) {
        for (const Insert &insert : *batch) {
            const TimeRangeInsertion made = insertion(insert);
            track.insertTimeRange(made.sourceRange, made.asset, *movie()->firstTrack(TrackType::video),
                                  made.at);
        }
    }
    return track.segments().toList();
}

QList<TimeRangeInsertion> insertions(const std::vector<Insert> &inserts)
{
    QList<TimeRangeInsertion> made;
    for (const Insert &insert : inserts)
        made.append(insertion(insert));
    return made;
}

// Clips of `length` ticks whose starts step by `step`: each begins inside the one before.
std::vector<Insert> stacked(int count, qint64 step, qint64 length)
{
    // Source starts cycle through 0, 7, 14, 21 and 28, so neighbouring clips differ and a mix-up
    // between them shows.
    std::vector<Insert> inserts;
    for (int i = 0; i < count; ++i)
        inserts.push_back({(i % 5) * 7, length, i * step});
    return inserts;
}

std::vector<Insert> scattered(int count)
{
    // The fixed seed gives the same rows on every run. Durations run from 1 to 120, so none is
    // refused for its length.
    std::mt19937 random(7);
    std::vector<Insert> inserts;
    for (int i = 0; i < count; ++i)
        inserts.push_back({qint64(random() % 300), qint64(1 + random() % 120), qint64(random() % 2000)});
    return inserts;
}

} // namespace

TEST(TrackInsertions, layOverlappingRangesAsOneInsertionAfterAnother)
{
    struct Row
    {
        const char *name;
        std::vector<Insert> inserts;
        // Inserted one by one before the batch.
        std::vector<Insert> already = {};
    };
    const Row rows[] = {
        {"end to end", {{0, 600, 0}, {60, 300, 600}, {0, 30, 900}}},
        {"after gaps", {{0, 600, 600}, {0, 60, 1800}}},
        {"each inside the one before", {{0, 600, 0}, {10, 600, 1}, {20, 600, 2}, {30, 600, 300}}},
        {"all at 0", {{0, 600, 0}, {60, 300, 0}, {120, 60, 0}}},
        {"at a segment's start", {{0, 600, 0}, {0, 600, 600}, {120, 60, 600}, {0, 60, 0}}},
        {"inside a gap, then at its start", {{0, 600, 1200}, {0, 60, 300}, {0, 30, 0}}},
        {"starts out of order", {{0, 100, 900}, {0, 100, 500}, {0, 100, 100}, {0, 100, 550}}},
        {"refused ones skipped", {{0, 600, 0}, {0, -1, 60}, {0, 300, 60}}},
        {"appends, then inside",
         {{0, 600, 0}, {0, -1, 60}, {60, 300, 600}, {0, 60, 1200}, {120, 120, 300}, {0, 30, 2400}}},
        {"onto a track already laid", {{0, 60, 30}, {0, 60, 2000}}, {{0, 600, 0}, {0, 600, 1200}}},
        {"many stacked", stacked(400, 3, 480)},
        {"many scattered", scattered(600)},
    };
    for (const Row &row : rows) {
        std::vector<Insert> accepted;
        // Duration alone decides here, so a row with a negative source start or position would be
        // miscounted. "refused ones skipped" has three rows, one of -1, and expects 2.
        std::copy_if(row.inserts.begin(), row.inserts.end(), std::back_inserter(accepted),
                     [](const Insert &insert) { return insert.duration > 0; });
        CompositionTrack track(1, TrackType::video);
        for (const Insert &insert : row.already)
            av::insertTimeRanges(track, {insertion(insert)});
        EXPECT_EQ(av::insertTimeRanges(track, insertions(row.inserts)), qsizetype(accepted.size()))
            << row.name;

        const QList<CompositionSegment> expected = oneByOne(row.inserts, row.already);
        const CompositionSegments &laid = track.segments();
        // Stops the test on a mismatch, since the loop indexes both lists by the size of one.
        ASSERT_EQ(laid.size(), expected.size()) << row.name;
        for (qsizetype i = 0; i < laid.size(); ++i) {
            const CompositionSegment &a = laid.at(i);
            const CompositionSegment &b = expected.at(i);
            EXPECT_TRUE(a.asset == b.asset && a.streamIndex == b.streamIndex && a.source == b.source
                        && a.target == b.target)
                << row.name << ": segment " << i << " at " << a.target.start.value() << " for "
                << a.target.duration.value() << ", expected at " << b.target.start.value() << " for "
                << b.target.duration.value();
        }
    }
}

TEST(TrackInsertions, refuseWhatOneInsertionRefusesAndChangeNothing)
{
    CompositionTrack track(1, TrackType::video);
    TimeRangeInsertion sound = insertion({0, 60, 0}, TrackType::audio);
    TimeRangeInsertion noAsset = insertion({0, 60, 0});
    noAsset.asset = nullptr;
    // Each entry breaks one rule: no duration, a negative source start, a negative position, no
    // asset, an audio track on a video track.
    const QList<TimeRangeInsertion> refused
        = {insertion({0, 0, 0}), insertion({-1, 60, 0}), insertion({0, 60, -1}), noAsset, sound};
    EXPECT_EQ(av::insertTimeRanges(track, refused), 0);
    EXPECT_TRUE(track.segments().isEmpty());
}

// The waveform store: bins and normalisation as tables, peaks of real sound at several rates and
// layouts, one decode per asset, assets that never decode, broken files that store an empty array
// for good, and a store destroyed while it decodes.

#include "ImportedMedia.h"

#include "model/json/IDKey.h"
#include "timeline/media/PeakBins.h"
#include "timeline/media/WaveformStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// The length is a fiftieth of the rate, so 44100 / 50 = 882. It never falls below one sample: a
// rate of 10 would give a fraction and a rate of 0 nothing, and both are raised to 1.
TEST(PeakBins, BinsLastTwentyMillisecondsOfTheTrackRate)
{
    const struct
    {
        int rate;
        int length;
    } rows[] = {{48000, 960}, {44100, 882}, {8000, 160}, {10, 1}, {0, 1}};
    for (const auto &row : rows)
        EXPECT_EQ(PeakBinner::binLength(row.rate), row.length) << row.rate;
}

TEST(PeakBins, EachBinKeepsItsLoudestMagnitudeAndTheLastMayBeShort)
{
    PeakBinner binner(100); // bins of two samples
    // Joined, the two blocks are -32768, 5, 3, -4, 7. The bins are {-32768, 5}, {3, -4} and {7}:
    // the middle one starts in the first block and ends in the second, and finish() emits the last
    // with its single sample.
    const qint16 first[] = {-32768, 5, 3};
    const qint16 second[] = {-4, 7};
    binner.add(first, 3);
    binner.add(second, 2);
    EXPECT_EQ(binner.finish(), (QList<float> {1.0f, 4 / 32767.0f, 7 / 32767.0f}))
        << "-32768 counts as 32767; bins run across blocks";
}

// The gain is 1 / loudest, capped at 4: a loudest of 0.5 is doubled to 1, while 0.1 would need 10
// and reaches only 0.4. Very quiet sound is left alone, as the 0.05 row shows, and so is silence,
// which has no loudest value to divide by.
TEST(PeakBins, NormalisingRaisesTheLoudestToOneWithAGainOfAtMostFour)
{
    const struct
    {
        QList<float> peaks;
        QList<float> normalised;
    } rows[] = {
        {{}, {}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0.05f, 0.01f}, {0.05f, 0.01f}},
        {{0.1f, 0.05f}, {0.4f, 0.2f}},
        {{0.5f, 0.25f}, {1.0f, 0.5f}},
        {{1.0f, 0.3f}, {1.0f, 0.3f}},
    };
    for (const auto &row : rows) {
        const QList<float> normalised = normalisedPeaks(row.peaks);
        ASSERT_EQ(normalised.size(), row.normalised.size());
        for (qsizetype i = 0; i < normalised.size(); ++i)
            EXPECT_FLOAT_EQ(normalised[i], row.normalised[i]) << row.peaks.value(0) << " at " << i;
    }
}

struct WaveformStoreTest
    : testing::Test
    , ImportedMedia
{
    // Built on the store inherited from ImportedMedia. Base classes are constructed before
    // members, so that store already exists here.
    WaveformStore waveforms {store};
    int ready = 0;

    WaveformStoreTest()
    {
        waveforms.onReady = [this] { ++ready; };
    }

    // Asks once, which starts the decode if there is one to start, then runs the event loop until
    // the asset leaves loading() and returns what is stored. An asset that never decodes isn't in
    // loading(), so the wait ends at once with nullopt.
    std::optional<QList<float>> peaks(const QUuid &asset)
    {
        if (!waveforms.peaks(asset))
            EXPECT_TRUE(QTest::qWaitFor([&] { return !waveforms.loading().contains(asset); }, 60000));
        return waveforms.peaks(asset);
    }
};

TEST_F(WaveformStoreTest, PeaksOfRealSoundAtItsOwnRate)
{
    const struct
    {
        const char *file;
        int rate;
        // Loudest bin after normalising. For the stereo file that is 0.125 * 0.707 * 4, about
        // 0.354.
        double loudest;
    } rows[] = {
        // Tones of an eighth of full scale, raised by the largest gain, 4.
        {"tone.wav", 48000, 0.5},
        {"tone-8k.wav", 8000, 0.5},
        // Mixed down by weights that sum to 1: the tone in all six channels keeps its level, and
        // the mean of the two channels of ffmpeg's stereo copy of a mono tone (each at 0.707 of it)
        // is 0.707 of it.
        {"surround.wav", 48000, 0.5},
        {"stereo-sound.mp4", 44100, 0.354},
    };
    for (const auto &row : rows) {
        const QUuid asset = import(QString::fromLatin1(row.file));
        const av::AssetTrack track = *store.find(asset)->audioTrack;
        ASSERT_EQ(track.sampleRate, row.rate) << row.file;
        const std::optional<QList<float>> found = peaks(asset);
        ASSERT_TRUE(found) << row.file;
        const qint64 samples = std::llround(track.duration.seconds() * row.rate);
        // Division rounded up, because a short last bin still counts: 961 samples at 48000 make
        // two bins.
        const qint64 bins = (samples + PeakBinner::binLength(row.rate) - 1) / PeakBinner::binLength(row.rate);
        EXPECT_NEAR(found->size(), bins, 1) << row.file;
        EXPECT_NEAR(*std::max_element(found->cbegin(), found->cend()), row.loudest, 0.02) << row.file;
    }
}

TEST_F(WaveformStoreTest, AToneThenSilenceAndAQuietTone)
{
    const std::optional<QList<float>> tone = peaks(import(QStringLiteral("tone-then-silence.wav")));
    ASSERT_TRUE(tone);
    ASSERT_EQ(tone->size(), 100) << "two seconds of 960-sample bins";
    // The first 50 bins are the one second of tone, each close to 0.5. The rest must be exactly
    // zero, since the gain multiplies silence and adds nothing to it.
    EXPECT_GT(*std::min_element(tone->cbegin(), tone->cbegin() + 50), 0.49f);
    EXPECT_TRUE(std::all_of(tone->cbegin() + 50, tone->cend(), [](float peak) { return peak == 0; }));

    const std::optional<QList<float>> quiet = peaks(import(QStringLiteral("quiet-tone.wav")));
    ASSERT_TRUE(quiet);
    EXPECT_NEAR(*std::max_element(quiet->cbegin(), quiet->cend()), 0.4, 0.005)
        << "a tenth of full scale, raised 4 times";
}

TEST_F(WaveformStoreTest, TwoLookupsStartOneDecode)
{
    const QUuid asset = import(QStringLiteral("tone.m4a"));
    EXPECT_EQ(waveforms.peaks(asset), std::nullopt);
    EXPECT_EQ(waveforms.peaks(asset), std::nullopt);
    EXPECT_EQ(waveforms.loading(), IDSet {asset});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready > 0; }, 60000));
    EXPECT_FALSE(waveforms.peaks(asset)->isEmpty());
    // Gives a second decode's callback the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(ready, 1);
}

TEST_F(WaveformStoreTest, SilentMoviesPhotosAndAssetsNotLoadedNeverDecode)
{
    const QUuid assets[]
        = {import(QStringLiteral("silent.mp4")), import(QStringLiteral("photo.png")), QUuid::createUuid()};
    // The second round shows that the first lookup left nothing behind that would change the
    // answer.
    for (int round = 0; round < 2; ++round) {
        for (const QUuid &asset : assets)
            EXPECT_EQ(waveforms.peaks(asset), std::nullopt);
    }
    EXPECT_TRUE(waveforms.loading().isEmpty());
}

// An empty array is a stored result and differs from nullopt, which means nothing is known yet.
// Storing it is what keeps later lookups from starting the failing decode again.
TEST_F(WaveformStoreTest, BrokenSoundStoresAnEmptyArrayForGood)
{
    QTemporaryDir dir;
    QList<std::pair<QString, QUuid>> rows {
        {QStringLiteral("cut short of its index"), import(QStringLiteral("truncated.m4a"))}};
    for (const char *breakage : kBreakages)
        rows.append({QString::fromLatin1(breakage), importBroken(QStringLiteral("long.m4a"), dir, breakage)});
    for (const auto &[breakage, asset] : rows) {
        // Reset for each asset, so the count of one below covers this decode alone: onReady is
        // called for a failure too.
        ready = 0;
        EXPECT_EQ(peaks(asset), QList<float>()) << qPrintable(breakage);
        EXPECT_EQ(ready, 1) << qPrintable(breakage);
        EXPECT_EQ(waveforms.peaks(asset), QList<float>()) << qPrintable(breakage);
        EXPECT_TRUE(waveforms.loading().isEmpty()) << qPrintable(breakage) << ": not decoded again";
    }
}

TEST(WaveformStoreLife, DestroyingTheStoreStopsItsDecodes)
{
    ImportedMedia media;
    const QUuid sound = media.import(QStringLiteral("long.m4a"));
    const QUuid movie = media.import(QStringLiteral("long.mp4"));
    bool called = false;
    auto waveforms = std::make_unique<WaveformStore>(media.store);
    waveforms->onReady = [&] { called = true; };
    waveforms->peaks(sound);
    waveforms->peaks(movie);
    // Both lookups have started decodes by now. The store goes before the media it reads from, and
    // the event loop then runs so that a callback left in the queue would set called.
    waveforms.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

} // namespace

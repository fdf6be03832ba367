#include "subtitles/AudioChunker.h"
#include "SoundFixtures.h"
#include "fixtures/Await.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList leftoverChunks()
{
    return QDir(QDir::tempPath()).entryList({"vistrel-chunk-*"}, QDir::Files);
}

struct ChunkCase
{
    double seconds;
    QList<std::pair<double, double>> expected; // offset, length
};

TEST(AudioChunker, CutsSoundIntoConsecutiveChunksOfSixteenKilohertzMonoAac)
{
    const ChunkCase cases[] = {
        {1250, {{0, 600}, {600, 600}, {1200, 50}}},
        {1200.04, {{0, 600}, {600, 600}}},
        {0.04, {}},
        {3, {{0, 3}}},
    };
    for (const ChunkCase &row : cases) {
        SCOPED_TRACE(row.seconds);
        const Result<QList<AudioChunker::Chunk>> chunks
            = fixtures::await(AudioChunker::chunks(soundFixtures::tone(row.seconds), 600));
        ASSERT_TRUE(chunks) << qPrintable(chunks.error().message);
        ASSERT_EQ(chunks->size(), row.expected.size());
        for (qsizetype i = 0; i < chunks->size(); ++i) {
            const AudioChunker::Chunk &chunk = chunks->at(i);
            EXPECT_NEAR(chunk.offset, row.expected[i].first, 1e-9);
            EXPECT_NEAR(chunk.seconds, row.expected[i].second, 1e-9);
            EXPECT_TRUE(QFileInfo(chunk.path).fileName().startsWith("vistrel-chunk-"));
            EXPECT_TRUE(chunk.path.endsWith(".m4a"));
            const Result<std::shared_ptr<const av::Asset>> written = av::Asset::open(chunk.path);
            ASSERT_TRUE(written) << qPrintable(written.error().message);
            const std::optional<av::AssetTrack> sound = written.value()->firstTrack(av::TrackType::audio);
            ASSERT_TRUE(sound);
            EXPECT_EQ(sound->codec, AV_CODEC_ID_AAC);
            EXPECT_EQ(sound->sampleRate, 16000);
            EXPECT_EQ(sound->channels, 1);
            EXPECT_NEAR(written.value()->duration().seconds(), chunk.seconds, 0.1);
        }
        AudioChunker::remove(*chunks);
        EXPECT_EQ(leftoverChunks(), QStringList());
    }
}

TEST(AudioChunker, ResamplesAMovieSoundTrack)
{
    const Result<QList<AudioChunker::Chunk>> chunks
        = fixtures::await(AudioChunker::chunks(soundFixtures::movieWithSound(), 600));
    ASSERT_TRUE(chunks) << qPrintable(chunks.error().message);
    ASSERT_EQ(chunks->size(), 1);
    const Result<std::shared_ptr<const av::Asset>> written = av::Asset::open(chunks->first().path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written.value()->firstTrack(av::TrackType::audio)->sampleRate, 16000);
    EXPECT_EQ(written.value()->firstTrack(av::TrackType::audio)->channels, 1);
    EXPECT_NEAR(written.value()->duration().seconds(), chunks->first().seconds, 0.1);
    AudioChunker::remove(*chunks);
}

TEST(AudioChunker, SoundThatStopsBeforeThePictureIsNotATruncatedFile)
{
    const Result<QList<AudioChunker::Chunk>> chunks
        = fixtures::await(AudioChunker::chunks(soundFixtures::movieWithShortSound(), 600));
    ASSERT_TRUE(chunks) << qPrintable(chunks.error().message);
    ASSERT_EQ(chunks->size(), 1);
    EXPECT_NEAR(chunks->first().seconds, 4, 0.1);
    const Result<std::shared_ptr<const av::Asset>> written = av::Asset::open(chunks->first().path);
    ASSERT_TRUE(written);
    EXPECT_NEAR(written.value()->duration().seconds(), 2, 0.1);
    AudioChunker::remove(*chunks);
}

TEST(AudioChunker, FailuresLeaveNoChunkFileBehind)
{
    struct FailureCase
    {
        const char *name;
        QString path;
        QString messageStart;
    };
    const FailureCase cases[] = {
        {"no sound track", soundFixtures::movieWithoutSound(), "There is no audio to transcribe."},
        {"data cut inside a packet, in the second chunk", soundFixtures::truncatedM4a(),
         "Couldn't encode the audio: Could not decode truncated.m4a: "},
        {"sound ends before its header says, in the second chunk", soundFixtures::truncatedMp3(),
         "Couldn't encode the audio: Could not read truncated.mp3: its sound ends at 10"},
        {"missing file", QDir(QDir::tempPath()).filePath("nothing-here.wav"), "Could not open nothing-here.wav"},
    };
    for (const FailureCase &row : cases) {
        SCOPED_TRACE(row.name);
        // Chunks of 60 s: the truncated file's first chunk is whole, its second is cut short.
        const Result<QList<AudioChunker::Chunk>> chunks = fixtures::await(AudioChunker::chunks(row.path, 60));
        ASSERT_FALSE(chunks);
        EXPECT_TRUE(chunks.error().message.startsWith(row.messageStart)) << qPrintable(chunks.error().message);
        EXPECT_EQ(leftoverChunks(), QStringList());
    }
}

} // namespace

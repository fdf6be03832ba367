/*
 * Runs the audio chunker on fixture media and checks both the list it returns and the files it
 * leaves in the temporary folder. Each call is awaited and yields either the chunks or an error.
 * Successful chunks are opened again as media, to compare what was written with what was reported,
 * and the caller then deletes them with AudioChunker::remove. After a failure nobody has a list to
 * delete from, so the chunker must have cleaned up by itself.
 */
#include "subtitles/AudioChunker.h"
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Finds chunk files by the start of their name, whoever made them. A test that keeps its chunks,
// or a second run at the same time, would therefore show up in another test's check.
QStringList leftoverChunks()
{
    return QDir(QDir::tempPath()).entryList({"vistrel-chunk-*"}, QDir::Files);
}

struct ChunkCase
{
    const char *file;
    QList<std::pair<double, double>> expected; // offset, length
};

// Chunks of 6 s: the cut is the same at the transcription's 600 s, only the files are shorter.
TEST(AudioChunker, CutsSoundIntoConsecutiveChunksOfSixteenKilohertzMonoAac)
{
    // The last chunk holds what is left: 12.5 s gives 6, 6 and 0.5. A remainder as small as the
    // 0.04 s of the second file gets no chunk, and a file that yields no chunks at all is a
    // success with an empty list, not an error.
    const ChunkCase cases[] = {
        {"tone-12.5s.wav", {{0, 6}, {6, 6}, {12, 0.5}}},
        {"tone-12.04s.wav", {{0, 6}, {6, 6}}},
        {"blip.wav", {}},
        {"tone-3s.wav", {{0, 3}}},
    };
    for (const ChunkCase &row : cases) {
        SCOPED_TRACE(row.file);
        const Result<QList<AudioChunker::Chunk>> chunks
            = fixtures::await(AudioChunker::chunks(fixtures::media(QString::fromLatin1(row.file)), 6));
        ASSERT_TRUE(chunks) << qPrintable(chunks.error().message);
        // Stops here on a wrong count, since the loop below uses the same index for both lists.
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
            // The reported length is exact, but the file's can't be: AAC stores whole frames of
            // 1024 samples, which at 16 kHz is 0.064 s each. The tolerance of 0.1 s covers one
            // frame.
            EXPECT_NEAR(written.value()->duration().seconds(), chunk.seconds, 0.1);
        }
        AudioChunker::remove(*chunks);
        EXPECT_EQ(leftoverChunks(), QStringList());
    }
}

TEST(AudioChunker, ResamplesAMovieSoundTrack)
{
    const Result<QList<AudioChunker::Chunk>> chunks
        = fixtures::await(AudioChunker::chunks(fixtures::media("stereo-sound.mp4"), 600));
    ASSERT_TRUE(chunks) << qPrintable(chunks.error().message);
    // A limit of 600 s is longer than this sound, so it must come back as a single chunk.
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
        = fixtures::await(AudioChunker::chunks(fixtures::media("short-sound.mp4"), 600));
    ASSERT_TRUE(chunks) << qPrintable(chunks.error().message);
    ASSERT_EQ(chunks->size(), 1);
    EXPECT_NEAR(chunks->first().seconds, 4, 0.1);
    const Result<std::shared_ptr<const av::Asset>> written = av::Asset::open(chunks->first().path);
    ASSERT_TRUE(written);
    // The chunk is reported as about 4 s long while its file holds only about 2 s of sound. Here,
    // unlike in the first test, seconds does not tell the length of the written file.
    EXPECT_NEAR(written.value()->duration().seconds(), 2, 0.1);
    AudioChunker::remove(*chunks);
}

TEST(AudioChunker, FailuresLeaveNoChunkFileBehind)
{
    struct FailureCase
    {
        const char *name;
        QString path;
        // Only the start of the message is compared, as the rest can hold details that vary, such
        // as the decoder's own words or the exact time.
        QString messageStart;
    };
    // In the two truncated files the fault comes after the first chunk is done: sound that ends at
    // about 10 s stops within the second chunk, 6 to 12 s. The finished first chunk must then be
    // deleted along with the broken one.
    const FailureCase cases[] = {
        {"no sound track", fixtures::media("silent.mp4"), "There is no audio to transcribe."},
        {"data cut inside a packet, in the second chunk", fixtures::media("truncated.m4a"),
         "Couldn't encode the audio: Could not decode truncated.m4a: "},
        {"sound ends before its header says, in the second chunk", fixtures::media("truncated.mp3"),
         "Couldn't encode the audio: Could not read truncated.mp3: its sound ends at 10"},
        {"missing file", QDir(QDir::tempPath()).filePath("nothing-here.wav"),
         "Could not open nothing-here.wav"},
    };
    for (const FailureCase &row : cases) {
        SCOPED_TRACE(row.name);
        // Chunks of 6 s: the truncated file's first chunk is whole, its second is cut short.
        const Result<QList<AudioChunker::Chunk>> chunks = fixtures::await(AudioChunker::chunks(row.path, 6));
        ASSERT_FALSE(chunks);
        EXPECT_TRUE(chunks.error().message.startsWith(row.messageStart))
            << qPrintable(chunks.error().message);
        EXPECT_EQ(leftoverChunks(), QStringList());
    }
}

} // namespace

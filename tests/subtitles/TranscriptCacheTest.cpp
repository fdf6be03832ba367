// The transcript cache key over real media files, the cache files, and the mock transcript.

#include "subtitles/TranscriptCache.h"
#include "fixtures/Builders.h"
#include "model/json/IDKey.h"
#include "subtitles/MockTranscript.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Checks the text behind a cache key, the JSON entries stored under such keys, and the timing of
// the mock transcript. The key text has one line for each clip with sound, made of path, file
// size, modification time, timeline start and source range; the key is its SHA-256 in hex. Size
// and time come from disk, so mediaFile() writes real files with a chosen time. TearDown restores
// the default cache directory, because a test may have pointed it into its own temporary folder.
struct TranscriptCacheTest : testing::Test
{
    QTemporaryDir folder;
    IDHash<MediaAsset> assets;

    QUuid mediaFile(const QString &name, const QByteArray &content, qint64 modified)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Buffered bytes must reach the disk before the time is set, or writing them on close
        // would move the modification time again.
        file.flush();
        EXPECT_TRUE(
            file.setFileTime(QDateTime::fromSecsSinceEpoch(modified), QFileDevice::FileModificationTime));
        MediaAsset asset;
        asset.id = QUuid::createUuid();
        asset.url = QUrl::fromLocalFile(path);
        // No file exists at this path, so a key built from the playback address would show the
        // wrong name, with size and time 0.
        asset.playbackURL = QUrl::fromLocalFile(folder.filePath(QStringLiteral("elsewhere.mov")));
        assets.insert(asset.id, asset);
        return asset.id;
    }

    void TearDown() override { TranscriptCache::setDirectory(TranscriptCache::defaultDirectory()); }
};

TEST_F(TranscriptCacheTest, theKeyNamesEachSoundClipInTimelineOrder)
{
    const QUuid voice = mediaFile(QStringLiteral("voice one.m4a"), "12345", 1700000000);
    const QUuid music = mediaFile(QStringLiteral("music.m4a"), "abc", 1600000000);
    // The placeholder and the text clip both refer to a real file, yet neither may add a line to
    // the key.
    Clip placeholder = make::clip(voice, 0, 1);
    placeholder.placeholderName = QStringLiteral("Hook");
    Clip text = make::clip(voice, 0.5, 1);
    text.text = TextOverlay {};
    // Of the five clips, two count. The music comes first in the list but starts at 12.04, so the
    // voice clip at 2 has to lead the text.
    const Track t = make::track(TrackKind::audio,
                                {make::clip(music, 12.04, 2.5), placeholder,
                                 make::sourceClip(voice, 2, 0.25, 3), text, make::clip(1, 1)});
    // The 5 and 3 are the byte counts of the contents written above. Whole seconds keep their
    // ".0", and the line break stands between entries, not after the last.
    const QString expected = folder.filePath(QStringLiteral("voice one.m4a"))
        + QStringLiteral("|5|1700000000|2.0|0.25-3.0\n") + folder.filePath(QStringLiteral("music.m4a"))
        + QStringLiteral("|3|1600000000|12.04|0.0-2.5");
    EXPECT_EQ(TranscriptCache::keyText(t, assets), expected);
    EXPECT_EQ(
        TranscriptCache::key(t, assets),
        QString::fromLatin1(QCryptographicHash::hash(expected.toUtf8(), QCryptographicHash::Sha256).toHex()));
}

TEST_F(TranscriptCacheTest, theKeyFollowsPlacesAndFilesButNotTheTrack)
{
    const QUuid voice = mediaFile(QStringLiteral("voice.m4a"), "12345", 1700000000);
    const Track base = make::track(TrackKind::audio, {make::clip(voice, 1, 4)});
    const QString key = TranscriptCache::key(base, assets);

    // The same clips on a track of another kind and volume must find the same transcript, since
    // neither value is part of the key.
    Track sameClips = make::track(TrackKind::audio, base.clips);
    sameClips.kind = TrackKind::video;
    sameClips.volume = 0.2f;
    EXPECT_EQ(TranscriptCache::key(sameClips, assets), key);
    EXPECT_NE(TranscriptCache::key(make::track(TrackKind::audio, {make::clip(voice, 1.5, 4)}), assets), key)
        << "moved";
    EXPECT_NE(TranscriptCache::key(make::track(TrackKind::audio, {make::clip(voice, 1, 3)}), assets), key)
        << "trimmed";
    // Opened without truncating, so the contents and size stay and the time alone moves, by 100 s.
    QFile file(assets[voice].url.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1700000100), QFileDevice::FileModificationTime));
    EXPECT_NE(TranscriptCache::key(base, assets), key) << "touched";

    QFile::remove(assets[voice].url.toLocalFile());
    EXPECT_TRUE(TranscriptCache::keyText(base, assets).contains(QStringLiteral("voice.m4a|0|0|1.0|0.0-4.0")))
        << "a missing file counts as size 0 and time 0";

    // A track whose one clip is left out still gets a regular key, the hash of no bytes.
    Clip placeholder = make::clip(voice, 0, 1);
    placeholder.placeholderName = QStringLiteral("Hook");
    EXPECT_EQ(
        TranscriptCache::key(make::track(TrackKind::audio, {placeholder}), assets),
        QString::fromLatin1(QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256).toHex()));
}

TEST_F(TranscriptCacheTest, entriesRoundTripAndBrokenOnesAreMisses)
{
    // Neither level of this folder exists yet, so storing the first entry has to create both.
    TranscriptCache::setDirectory(folder.filePath(QStringLiteral("cache/transcripts")));
    const QList<CaptionWord> words = {{"Hello", 0.25, 0.5}, {"a/b", 0.6, 0.9}};
    TranscriptCache::store(words, QStringLiteral("k1"));
    EXPECT_EQ(TranscriptCache::load(QStringLiteral("k1")), words);
    const QString text = QString::fromUtf8([&] {
        QFile f(folder.filePath(QStringLiteral("cache/transcripts/k1.json")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    // Within an entry the keys are in alphabetical order: end, start, text.
    EXPECT_LT(text.indexOf(QStringLiteral("\"end\"")), text.indexOf(QStringLiteral("\"start\"")));
    EXPECT_LT(text.indexOf(QStringLiteral("\"start\"")), text.indexOf(QStringLiteral("\"text\"")));

    EXPECT_EQ(TranscriptCache::load(QStringLiteral("missing")), std::nullopt);
    // Opening a pipe for reading blocks until someone writes to it, so a load that did not look at
    // the file type first would hang the test.
    const QByteArray pipe = QFile::encodeName(folder.filePath(QStringLiteral("cache/transcripts/pipe.json")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    EXPECT_EQ(TranscriptCache::load(QStringLiteral("pipe")), std::nullopt) << "a named pipe is not waited on";
    // The three are an array cut off before its end, a word without times, and an object where an
    // array belongs. Each must read as a miss and not as a partial or empty transcript.
    for (const QByteArray &broken : {QByteArray("[{\"text\": \"a\", \"start\": 0}"),
                                     QByteArray("[{\"text\": \"a\"}]"), QByteArray("{}")}) {
        // Truncating clears the previous sample, whose tail could otherwise remain behind a
        // shorter one.
        QFile f(folder.filePath(QStringLiteral("cache/transcripts/bad.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(broken);
        f.close();
        EXPECT_EQ(TranscriptCache::load(QStringLiteral("bad")), std::nullopt) << broken.toStdString();
    }
}

TEST(MockTranscript, twentyFiveWordsOnlyEverShortenedToFit)
{
    // A duration of 0.5 s returns the layout unscaled, even though it runs to 12.26 s, so it
    // serves as the reference for the cases below.
    const QList<CaptionWord> laidOut = MockTranscript::words(0.5);
    ASSERT_EQ(laidOut.size(), 25);
    EXPECT_EQ(laidOut.first().text, QStringLiteral("Welcome"));
    EXPECT_EQ(laidOut[2].text, QStringLiteral("Vistrel."));
    EXPECT_DOUBLE_EQ(laidOut.first().start, 0.3);
    // A word lasts 0.04 s a letter plus 0.22 s. "Welcome" has 7 letters, so it takes 0.5 s and
    // ends at 0.8; the next word starts 0.05 s later, at 0.85.
    EXPECT_NEAR(laidOut.first().end, 0.3 + 0.04 * 7 + 0.22, 1e-12);
    EXPECT_NEAR(laidOut[3].start, laidOut[2].end + 0.5, 1e-12) << "a full stop adds half a second";
    EXPECT_NEAR(laidOut[1].start, laidOut[0].end + 0.05, 1e-12);
    EXPECT_NEAR(laidOut.last().end, 12.26, 1e-9);

    // For 10 s the factor is 9.8 / 12.56, about 0.78, which brings the last end from 12.26 to
    // about 9.57. At 30 s nothing is stretched, and 0 and 0.5 s keep the plain layout.
    const struct
    {
        double duration;
        double scale;
    } cases[] = {{0, 1}, {0.5, 1}, {10, 9.8 / 12.56}, {30, 1}};
    for (const auto &c : cases) {
        const QList<CaptionWord> words = MockTranscript::words(c.duration);
        // Starts and ends share one factor, so the gaps shrink together with the words.
        for (qsizetype i = 0; i < words.size(); ++i) {
            EXPECT_NEAR(words[i].start, laidOut[i].start * c.scale, 1e-9) << c.duration;
            EXPECT_NEAR(words[i].end, laidOut[i].end * c.scale, 1e-9) << c.duration;
        }
    }
}

} // namespace

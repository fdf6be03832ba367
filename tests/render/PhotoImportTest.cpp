/*
 * Imports photos through the importer fixture and inspects what StillRenderer leaves in its cache
 * folder: a silent sixty second movie for playback, while a small upright still goes into the
 * asset store. A finished movie is read back frame by frame, so size, length and frame count come
 * from the file and not from the importer's answer. The cached name is a digest of the photo's
 * path, time, size and a version, and the reuse tests rest on that. Other tests hold Qt's global
 * pool, run two imports together, or block the cache folder to see how a failure is reported.
 */
#include "ImporterFixture.h"
#include "platform/av/pictures/FrameConverter.h"
#include "platform/av/reading/ExactFrameReader.h"
#include "render/media/StillRenderer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

// What readMovie learned from a file. The zero defaults double as its failure answer, so a movie
// that cannot be opened shows up as a wrong size or frame count in the caller's expectations.
struct MovieFacts
{
    QSize size;
    double seconds = 0;
    int frames = 0;
    QImage first;
};

// Gives blank facts when the file does not open, has no video track or has an audio track, so a
// caller that finds the expected frame count has also learned that the movie is silent.
MovieFacts readMovie(const QString &path)
{
    MovieFacts facts;
    const auto asset = av::Asset::open(path);
    if (!asset.ok())
        return facts;
    const std::optional<av::AssetTrack> track = asset.value()->firstTrack(av::TrackType::video);
    if (!track || asset.value()->firstTrack(av::TrackType::audio))
        return facts;
    facts.size = track->naturalSize;
    facts.seconds = asset.value()->duration().seconds();
    auto reader = av::ExactFrameReader::open(*asset.value(), *track, {});
    av::FrameConverter converter;
    while (reader.ok()) {
        auto frame = reader.value()->nextFrame();
        // A read error and the end of the movie both stop the loop, so a movie that breaks off
        // early is noticed by its lower frame count.
        if (!frame.ok() || !frame.value())
            break;
        // The count is tested before it goes up, so just the first frame is converted to a
        // picture; the others are decoded and counted.
        if (facts.frames++ == 0)
            facts.first = converter.convert(*frame.value(), track->transfer, av::DynamicRange::sdr);
    }
    return facts;
}

// Hidden files are listed too, so a temporary file with a leading dot would show when two listings
// are compared.
QStringList cacheFiles()
{
    return QDir(StillRenderer::cacheDirectory()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

using PhotoImport = ImporterTest;

// Every thread of Qt's global pool waiting at a gate until it goes: the pool a smooth drawImage on
// the main thread needs, taken by work queued ahead of it.
class HeldGlobalPool
{
public:
    // Queues one waiting task for each thread the pool may have, and returns only when all of them
    // are running. From then on, work queued on the global pool stays waiting until this object is
    // destroyed.
    HeldGlobalPool()
    {
        for (int i = 0; i < m_threads; ++i)
            QThreadPool::globalInstance()->start([this] {
                m_holding.release();
                m_gate.acquire();
                m_left.release();
            });
        m_holding.acquire(m_threads);
    }
    // Opens the gate for every task, then waits until each has reported leaving. The tasks use the
    // semaphores through this object, so it must not go away while they are still at the gate.
    ~HeldGlobalPool()
    {
        m_gate.release(m_threads);
        m_left.acquire(m_threads);
    }

private:
    // Read once and kept constant, so the tasks started, the permits released and the permits
    // awaited agree even if the pool's limit changes meanwhile.
    const int m_threads = QThreadPool::globalInstance()->maxThreadCount();
    QSemaphore m_holding, m_gate, m_left;
};

} // namespace

// The still movie and the still are made on a pool of their own, so a photo imports whatever
// holds the global pool, and a document's photos never hold it against the main thread.
TEST_F(PhotoImport, aPhotoImportsWhileQtsGlobalPoolIsHeld)
{
    const QUrl photo = copy(QStringLiteral("photo.png"), QStringLiteral("held.png"));
    std::optional<Result<MediaAsset>> imported;
    // The lambda captures nothing: a coroutine's parameters live in its own frame, whereas
    // captures live in the lambda object. The result goes to a variable of the test, which must
    // therefore outlast the import.
    const auto importing
        = [](MediaImporter &importer, QUrl url, std::optional<Result<MediaAsset>> &out) -> QCoro::Task<> {
        QCoro::Task<Result<MediaAsset>> task = importer.importFile(url, QUuid::createUuid());
        out.emplace(co_await std::move(task));
    };
    // Kept in an optional so that the pool can be freed in the middle of the test.
    std::optional<HeldGlobalPool> held(std::in_place);
    const QCoro::Task<> running = importing(m_importer, photo, imported);
    // The wait runs the event loop, which lets the import go on. It is an expectation and not an
    // assertion, so after a timeout the test still frees the pool and gives the import a second
    // chance to finish before its result variable goes away.
    EXPECT_TRUE(QTest::qWaitFor([&] { return imported.has_value(); }, 60000));
    held.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return imported.has_value(); }, 60000));
    ASSERT_TRUE(imported->ok()) << imported->error().message.toStdString();
    EXPECT_EQ(imported->value().duration, 60);
}

TEST_F(PhotoImport, aPhotoBecomesASixtySecondMovieAndAnUprightStill)
{
    struct Row
    {
        const char *fixture;
        QSize movie;
        QSize still;
    };
    // In these rows a movie has even sides, a still has no side above 320, and small pictures keep
    // their size. The single pixel shows both: its movie grows to 2 x 2, while its still stays 1 x
    // 1.
    const Row rows[] = {
        {"camera.jpg", {1920, 1440}, {320, 240}},
        {"photo-rotated.jpg", {480, 640}, {240, 320}},
        {"photo.png", {320, 200}, {320, 200}},
        {"odd.png", {1918, 1080}, {320, 180}},
        {"pixel.png", {2, 2}, {1, 1}},
    };
    for (const Row &row : rows) {
        const QUrl url = copy(QString::fromLatin1(row.fixture), QString::fromLatin1(row.fixture));
        const QUuid id = QUuid::createUuid();
        const Result<MediaAsset> asset = import(url, id);
        ASSERT_TRUE(asset.ok()) << asset.error().message.toStdString();
        EXPECT_EQ(asset->kind, MediaKind::image);
        EXPECT_EQ(asset->duration, 60);
        EXPECT_EQ(asset->url, url);
        EXPECT_EQ(QFileInfo(asset->playbackURL.toLocalFile()).path(), StillRenderer::cacheDirectory());
        EXPECT_EQ(asset->playbackURL.fileName(), StillRenderer::movieFileName(url.toLocalFile()));

        const LoadedAsset entry = *m_store[id];
        EXPECT_EQ(entry.avAsset->path(), asset->playbackURL.toLocalFile());
        EXPECT_TRUE(entry.videoTrack.has_value());
        EXPECT_FALSE(entry.audioTrack.has_value());
        EXPECT_EQ(entry.displaySize, QSizeF(row.movie)) << row.fixture;
        EXPECT_EQ(entry.rawNaturalSize, QSizeF(row.movie));
        EXPECT_TRUE(entry.preferredTransform.isIdentity());
        EXPECT_FALSE(entry.isHDR);
        ASSERT_TRUE(entry.stillImage.has_value());
        EXPECT_EQ(entry.stillImage->size(), row.still) << row.fixture;

        const MovieFacts movie = readMovie(asset->playbackURL.toLocalFile());
        EXPECT_EQ(movie.size, row.movie) << row.fixture;
        EXPECT_DOUBLE_EQ(movie.seconds, 60.0);
        // 120 frames over 60 seconds is one frame every half second.
        EXPECT_EQ(movie.frames, 120);
    }
}

TEST_F(PhotoImport, theMovieOfARotatedPhotoIsUpright)
{
    const Result<MediaAsset> asset
        = import(copy(QStringLiteral("photo-rotated.jpg"), QStringLiteral("turned.jpg")));
    ASSERT_TRUE(asset.ok());
    const QImage upright
        = *StillRenderer::loadImage(fixtures::media(QStringLiteral("photo-rotated.jpg")), 1920);
    const QImage frame = readMovie(asset->playbackURL.toLocalFile()).first;
    // The same coordinates are read from both pictures below, so their sizes must agree first.
    ASSERT_EQ(frame.size(), upright.size());
    int difference = 0;
    for (int y = 20; y < frame.height(); y += 60) {
        for (int x = 20; x < frame.width(); x += 60)
            difference += std::abs(qGray(frame.pixel(x, y)) - qGray(upright.pixel(x, y)));
    }
    // A 480 x 640 frame is sampled at 8 columns (20 to 440) and 11 rows (20 to 620), 88 points.
    // With whole-number division the sum must stay below 1600, about 18 grey levels a point: room
    // for encoding differences, but not for a picture turned the wrong way.
    EXPECT_LT(difference / 80, 20);
}

TEST_F(PhotoImport, anUnchangedPhotoReusesItsMovieAndATouchedOneGetsANewOne)
{
    const QUrl url = copy(QStringLiteral("photo.png"), QStringLiteral("reuse.png"));
    const Result<MediaAsset> first = import(url);
    ASSERT_TRUE(first.ok());
    const QString firstMovie = first->playbackURL.toLocalFile();
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(firstMovie).constData(), &before), 0);

    const Result<MediaAsset> again = import(url);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->playbackURL, first->playbackURL);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(firstMovie).constData(), &after), 0);
    // The inode would differ if a new file had been moved over the old one, and the nanoseconds of
    // its time would differ if it had been written again in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    // Only the photo's modification time changes; its path, size and pixels stay the same, so the
    // new movie name can come from nothing but the time. The earlier movie stays in the cache.
    const utimbuf touched {1700000000, 1700000000};
    ASSERT_EQ(::utime(QFile::encodeName(url.toLocalFile()).constData(), &touched), 0);
    const Result<MediaAsset> changed = import(url);
    ASSERT_TRUE(changed.ok());
    EXPECT_NE(changed->playbackURL, first->playbackURL);
    EXPECT_TRUE(QFileInfo::exists(firstMovie));
    EXPECT_TRUE(QFileInfo::exists(changed->playbackURL.toLocalFile()));
}

TEST_F(PhotoImport, theCacheKeyIsPathTimeSizeAndVersion)
{
    const QString path = copy(QStringLiteral("photo.png"), QStringLiteral("keyed.png")).toLocalFile();
    const utimbuf whole {1700000000, 1700000000};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &whole), 0);
    // The expected name is worked out here independently: the SHA-256 of the key's UTF-8 bytes in
    // hex, then the extension. A change to the key's layout makes movies already cached
    // unreachable under their old names.
    const auto digest = [](const QString &key) {
        return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex())
            + QStringLiteral(".mov");
    };
    const QString size = QString::number(QFileInfo(path).size());
    EXPECT_EQ(StillRenderer::movieFileName(path),
              digest(path + QStringLiteral("|1700000000.0|") + size + QStringLiteral("|v1")));
    // A fractional time is written in its shortest form.
    const timespec times[2] = {{1700000000, 250000000}, {1700000000, 250000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    EXPECT_EQ(StillRenderer::movieFileName(path),
              digest(path + QStringLiteral("|1700000000.25|") + size + QStringLiteral("|v1")));
    // A file whose attributes cannot be read is keyed with time 0.0 and size 0.
    const QString missing = m_folder.filePath(QStringLiteral("missing.jpg"));
    EXPECT_EQ(StillRenderer::movieFileName(missing), digest(missing + QStringLiteral("|0.0|0|v1")));
}

TEST_F(PhotoImport, anExistingCacheFileIsTrustedWithoutDecoding)
{
    const QUrl url = copy(QStringLiteral("photo.png"), QStringLiteral("trusted.png"));
    const QString movie
        = QDir(StillRenderer::cacheDirectory()).filePath(StillRenderer::movieFileName(url.toLocalFile()));
    // Text is planted under the exact name the photo's key leads to, so the renderer finds a file
    // there before it has made one.
    QFile damaged(movie);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a movie");
    damaged.close();
    const Result<QString> rendered = fixtures::await(StillRenderer::renderedMovie(url.toLocalFile()));
    ASSERT_TRUE(rendered.ok());
    EXPECT_EQ(rendered.value(), movie);
    // The planted text is 11 bytes long, so this size shows that the renderer left the file as it
    // was.
    EXPECT_EQ(QFileInfo(movie).size(), 11);
    // The import then fails on the damaged movie and stores nothing.
    EXPECT_FALSE(import(url).ok());
    EXPECT_TRUE(m_store.loaded().isEmpty());
}

TEST_F(PhotoImport, twoImportsOfOnePhotoAtOnceBothSucceedAndLeaveOneWholeMovie)
{
    const QUrl url = copy(QStringLiteral("camera.jpg"), QStringLiteral("twice.jpg"));
    const QStringList before = cacheFiles();
    auto both = [&]() -> QCoro::Task<bool> {
        // A QCoro task starts running when it is created, so both imports are under way before the
        // first is awaited.
        QCoro::Task<Result<MediaAsset>> first = m_importer.importFile(url, QUuid::createUuid());
        QCoro::Task<Result<MediaAsset>> second = m_importer.importFile(url, QUuid::createUuid());
        const Result<MediaAsset> a = co_await std::move(first);
        const Result<MediaAsset> b = co_await std::move(second);
        co_return a.ok() && b.ok() && a->playbackURL == b->playbackURL;
    };
    EXPECT_TRUE(QCoro::waitFor(both()));
    QStringList added = cacheFiles();
    for (const QString &name : before)
        added.removeAll(name);
    // Both imports arrive at one name, and nothing else may remain in the folder, hidden leftovers
    // included. The store still gets two entries, one for each id.
    EXPECT_EQ(added, QStringList {StillRenderer::movieFileName(url.toLocalFile())});
    EXPECT_EQ(readMovie(QDir(StillRenderer::cacheDirectory()).filePath(added.value(0))).frames, 120);
    EXPECT_EQ(m_store.loaded().size(), 2);
}

TEST_F(PhotoImport, aCacheFolderThatCannotBeWrittenFailsTheImportCleanly)
{
    // A plain file occupies the name of the cache folder, so creating the folder fails without any
    // change of permissions.
    QTemporaryDir cache;
    QFile blocker(cache.filePath(QStringLiteral("Vistrel")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const Result<MediaAsset> asset = import(copy(QStringLiteral("photo.png"), QStringLiteral("blocked.png")));
    const Result<QString> black = fixtures::await(StillRenderer::blackMovie());
    // The variable is put back before the first assertion, because a failed assertion returns at
    // once and would leave later tests with the blocked cache.
    qputenv("XDG_CACHE_HOME", saved);
    ASSERT_FALSE(asset.ok());
    EXPECT_TRUE(asset.error().message.startsWith(QStringLiteral("Could not create ")))
        << asset.error().message.toStdString();
    EXPECT_FALSE(black.ok());
    EXPECT_TRUE(m_store.loaded().isEmpty());
    EXPECT_EQ(QDir(cache.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("Vistrel")});
}

TEST_F(PhotoImport, aPhotoGoneBeforeDecodingCannotBePrepared)
{
    // The file never existed. It still gets a cache name, keyed with time 0.0 and size 0, so the
    // failure comes from reading the picture; the message gives the file's name without its
    // folder.
    const Result<QString> movie
        = fixtures::await(StillRenderer::renderedMovie(m_folder.filePath(QStringLiteral("gone.jpg"))));
    ASSERT_FALSE(movie.ok());
    EXPECT_EQ(movie.error().message,
              QStringLiteral("Could not prepare gone.jpg. It could not be read as a picture."));
}

TEST(BlackMovie, isANinetyBySixtyBlackMovieMadeOnce)
{
    const Result<QString> made = fixtures::await(StillRenderer::blackMovie());
    ASSERT_TRUE(made.ok()) << made.error().message.toStdString();
    EXPECT_EQ(QFileInfo(made.value()).fileName(), QStringLiteral("black-9x16-v1.mov"));
    const MovieFacts movie = readMovie(made.value());
    EXPECT_EQ(movie.size, QSize(90, 160));
    EXPECT_DOUBLE_EQ(movie.seconds, 60.0);
    EXPECT_EQ(movie.frames, 120);
    // The middle pixel may be a little above zero, as decoded video black need not come out as
    // exactly 0.
    EXPECT_LT(qGray(movie.first.pixel(45, 80)), 20);

    const QDateTime written = QFileInfo(made.value()).lastModified();
    const Result<QString> again = fixtures::await(StillRenderer::blackMovie());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), made.value());
    // An unchanged time shows that the second call returned the existing file without writing it
    // again.
    EXPECT_EQ(QFileInfo(again.value()).lastModified(), written);
}

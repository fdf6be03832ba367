// Readers kept open between frame sources: a source over a shelf puts its readers back when it
// goes, the next source takes them instead of opening the file, and shows exactly the frames a
// fresh source shows; a file written over or replaced since is read afresh, never through the
// reader of the old file.
#include "platform/av/reading/ReaderShelf.h"
#include "fixtures/MediaFixtures.h"
#include "platform/av/reading/FrameSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace av;

namespace {

MediaTime at(double seconds)
{
    return MediaTime::fromSeconds(seconds);
}

Composition whole(const std::shared_ptr<const Asset> &movie)
{
    Composition composition;
    const int32_t id = composition.addTrack(TrackType::video);
    composition.track(id)->insertTimeRange({MediaTime(), movie->duration()}, movie,
                                           *movie->firstTrack(TrackType::video), MediaTime());
    return composition;
}

// The centre pixel of track 1 at `t`; numbered.mp4 shows frame n in the grey 16 + 7 n.
QRgb centreAt(FrameSource &source, double t)
{
    const Result<std::optional<SourceFrame>> frame = source.frame(1, at(t), DynamicRange::sdr, {});
    EXPECT_TRUE(frame.ok() && *frame) << t;
    if (!frame.ok() || !*frame)
        return 0;
    const QImage &image = (*frame)->image;
    return image.pixel(image.width() / 2, image.height() / 2);
}

ReaderShelf::Key keyOf(const QString &path, int threads)
{
    return ReaderShelf::Key {path, (*Asset::open(path))->firstTrack(TrackType::video)->streamIndex, threads};
}

// Frames far apart, backwards and just ahead: each taken reader seeks or decodes on as it must.
const std::vector<double> kTimes {2.95, 0.1, 1.05, 1.3, 0, 2.0, 0.95};

TEST(ReaderShelfTest, aTakenReaderShowsWhatAFreshOneShows)
{
    const auto movie = Asset::open(fixtures::media(QStringLiteral("numbered.mp4"))).value();
    for (const int threads : {1, 0}) {
        const auto shelf = std::make_shared<ReaderShelf>(2);
        for (double t : kTimes) {
            CompositionFrameSource fresh(whole(movie), {threads, nullptr});
            CompositionFrameSource shelved(whole(movie), {threads, shelf});
            EXPECT_EQ(centreAt(shelved, t), centreAt(fresh, t)) << t << " s on " << threads << " threads";
        }
        // Put back by the last source, and handed out once.
        EXPECT_TRUE(shelf->take(keyOf(movie->path(), threads)));
        EXPECT_FALSE(shelf->take(keyOf(movie->path(), threads)));
    }
}

TEST(ReaderShelfTest, keepsTheReadersPutBackLast)
{
    const auto numbered = Asset::open(fixtures::media(QStringLiteral("numbered.mp4"))).value();
    const auto colours = Asset::open(fixtures::media(QStringLiteral("two-colours.mp4"))).value();
    const auto shelf = std::make_shared<ReaderShelf>(1);
    for (const auto &movie : {numbered, colours}) {
        CompositionFrameSource source(whole(movie), {1, shelf});
        centreAt(source, 0.5);
    }
    EXPECT_FALSE(shelf->take(keyOf(numbered->path(), 1)));
    EXPECT_TRUE(shelf->take(keyOf(colours->path(), 1)));
}

struct ChangeCase
{
    const char *name;
    // Puts two-colours.mp4 where `path` is.
    void (*change)(const QString &path);
};

void PrintTo(const ChangeCase &row, std::ostream *out)
{
    *out << row.name;
}

class ReaderShelfChangeTest : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(ReaderShelfChangeTest, aChangedFileIsReadAfresh)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("movie.mp4"));
    fixtures::mediaCopy(QStringLiteral("numbered.mp4"), path);
    const auto shelf = std::make_shared<ReaderShelf>(2);
    {
        CompositionFrameSource source(whole(Asset::open(path).value()), {1, shelf});
        EXPECT_EQ(qRed(centreAt(source, 0.5)), qGreen(centreAt(source, 0.5)));
    }
    GetParam().change(path);
    CompositionFrameSource source(whole(Asset::open(path).value()), {1, shelf});
    // The first second of two-colours.mp4 is red, not numbered.mp4's grey.
    const QRgb shown = centreAt(source, 0.5);
    EXPECT_GT(qRed(shown), 200);
    EXPECT_LT(qGreen(shown), 50);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReaderShelfChangeTest,
    ::testing::Values(ChangeCase {"replacedByRename",
                                  [](const QString &path) {
                                      const QString other = path + QStringLiteral(".new.mp4");
                                      fixtures::mediaCopy(QStringLiteral("two-colours.mp4"), other);
                                      ASSERT_EQ(std::rename(QFile::encodeName(other).constData(),
                                                            QFile::encodeName(path).constData()),
                                                0);
                                  }},
                      ChangeCase {"writtenOverInPlace",
                                  [](const QString &path) {
                                      QFile source(fixtures::media(QStringLiteral("two-colours.mp4")));
                                      QFile target(path);
                                      ASSERT_TRUE(source.open(QIODevice::ReadOnly));
                                      ASSERT_TRUE(target.open(QIODevice::ReadWrite));
                                      target.write(source.readAll());
                                      target.resize(source.size());
                                  }}),
    [](const ::testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

} // namespace

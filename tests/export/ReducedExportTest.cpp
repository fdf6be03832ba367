// A large picture fitted into a portrait export is averaged down, as ffmpeg's area reduction does
// it, rather than sampled: fine noise keeps the swing a proper reduction leaves (a sampled one
// kept 1.5 to 2.6 times as much), within what the encoder itself changes.
#include "ExportMaking.h"
#include "fixtures/Await.h"
#include "fixtures/Luma.h"
#include "fixtures/MediaFixtures.h"
#include "render/export/Exporter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace exportmaking;

namespace {

class ReducedExport : public ::testing::TestWithParam<const char *>
{
};

TEST_P(ReducedExport, keepsTheSpreadOfFfmpegsAreaReduction)
{
    const QString source = fixtures::media(QString::fromLatin1(GetParam()));
    Timeline made;
    made.assets->setFiller(loadedmedia::filler());
    const QUuid movie = made.add(loadedmedia::load(source));
    made.project.tracks = {make::track(TrackKind::video, {make::clip(movie, 0, 0.4)})};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.mp4"));
    Exporter exporter;
    const Result<void> exported = fixtures::await(
        exporter.exportTo(made.build({QSizeF(1080, 1920), 30, false, false}), path, std::nullopt, false, {}));
    ASSERT_TRUE(exported.ok()) << qPrintable(exported.error().message);

    // Both sides fitted 1080 wide: 608 rows from row 656.
    const QByteArray ours = fixtures::ffmpegLuma(path, QStringLiteral("crop=1080:608:0:656"));
    const QByteArray theirs = fixtures::ffmpegLuma(source, QStringLiteral("scale=1080:608:flags=area"));
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_NEAR(fixtures::spread(ours), fixtures::spread(theirs), 0.05 * fixtures::spread(theirs));
    EXPECT_LT(fixtures::differenceSpread(ours, theirs), 0.3 * fixtures::spread(theirs));
}

INSTANTIATE_TEST_SUITE_P(Exporter, ReducedExport,
                         ::testing::Values("noise-3840x2160.mp4", "noise-1920x1080.mp4"));

} // namespace

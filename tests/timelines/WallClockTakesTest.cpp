// Takes on the wall clock in the editor's own player from a phone-style recording: one keyframe in
// 8 s, so a take far from it decodes for a while before its first frame. The take starts with that
// frame, from anywhere in the group, near its end and near the piece's end.
#include "WallClockTakes.h"
#include "app/Session.h"
#include "cli/Toolbox.h"
#include "editor/state/AppState.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "render/media/MediaImporter.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 30;

// 10 s at 30 fps with sound, a keyframe at 0 and 8 s only, as a phone records.
bool makePhoneClip(const QString &path)
{
    QStringList arguments
        = QStringLiteral("-hide_banner -loglevel error -nostdin -y "
                         "-f lavfi -i testsrc2=size=360x640:rate=30:duration=10 "
                         "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=10 "
                         "-c:v libx264 -preset ultrafast -g 240 -keyint_min 240 -sc_threshold 0 "
                         "-pix_fmt yuv420p -c:a aac -shortest")
              .split(QLatin1Char(' '));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments << path);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

TEST(WallClockTakes, aLongGroupOfPicturesStartsEveryTakeAtItsFrame)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("phone.mp4"));
    ASSERT_TRUE(makePhoneClip(path));
    Session session;
    AppState &state = session.state();
    Result<MediaAsset> phone
        = fixtures::await(importer(state).importFile(QUrl::fromLocalFile(path), QUuid::createUuid()));
    ASSERT_TRUE(phone.ok()) << phone.error().message.toStdString();
    const Project project
        = make::project({make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 1"),
                                                    {make::clip(phone->id, 0, 10)}))},
                        {*phone});
    state.commitEdit(project, QStringLiteral("Phone"), 0.0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview(state).player.duration() > 0; }, 20000));
    // The viewer's size, not the canvas's: composing is not what is under test.
    preview(state).player.mediaPlayer().setPictureSize(QSize(270, 480));

    const Toolbox toolbox(state);
    WallClockTakes takes(state, toolbox);
    for (double from : {4.5, 7.9, 2.0, 9.0, 10 - 2 * kFrame}) {
        const std::optional<QString> wrong = takes.play(from, kFrame);
        EXPECT_FALSE(wrong) << wrong->toStdString();
    }
}

} // namespace

// Plays the reference timeline of bench/export (ReferenceTimeline.h) headless at 1080 x 1920,
// 30 fps: one minute of playback through the player controller, counting the frames dropped as a
// viewer sees them (never shown, or shown after half their moment had passed) beside the same by
// ffplay's rule (never shown, or shown after their whole moment) and the player's own count, and
// the sound underruns; then 200 exact seeks to random frames, timing each from the seek to its
// frame shown (p50, p95); then the physical limit for the same targets with our readers: every
// source of the frame decoded from the keyframe before the target (a fresh seek each time), plus
// one composed frame. Usage: bench_playback MEDIA-FOLDER [SECONDS] [SEEKS]
#include "ReferenceTimeline.h"
#include "SmokeRun.h"
#include "platform/av/reading/ExactFrameReader.h"
#include "render/composition/CompositionBuilder.h"
#include "render/frames/FrameCompositor.h"
#include "styles/FontRegistry.h"
#include "viewer/PlayerController.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size())));
}

constexpr double kFrame = 1.0 / 30;

// A frame as the viewer got it: its moment, and the clock when it was shown.
struct Shown
{
    double time = 0;
    double clock = 0;
};

// The frames of a take a viewer missed: those never shown between its first and its last, and
// those shown `late` seconds or more after their moment (the one before stood in for them). By the
// second of playback they went missing in.
std::map<int, int> missedBySecond(const QList<Shown> &shown, double late)
{
    std::map<int, int> missed;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (i > 0) {
            const int gap = int(std::lround((shown[i].time - shown[i - 1].time) / kFrame)) - 1;
            if (gap > 0)
                missed[int(shown[i].time)] += gap;
        }
        if (shown[i].clock - shown[i].time > late)
            ++missed[int(shown[i].time)];
    }
    return missed;
}

int total(const std::map<int, int> &bySecond)
{
    int frames = 0;
    for (const auto &entry : bySecond)
        frames += entry.second;
    return frames;
}

QString pairs(const std::map<int, int> &bySecond)
{
    QStringList pairs;
    for (const auto &[second, frames] : bySecond)
        pairs << QStringLiteral("%1:%2").arg(second).arg(frames);
    return pairs.join(QLatin1Char(' '));
}

void playFor(PlayerController &player, double seconds)
{
    int ends = 0;
    player.onReachedEnd = [&] { ++ends; };
    MediaPlayer &media = player.mediaPlayer();
    QList<Shown> shown;
    const QMetaObject::Connection counting = QObject::connect(
        &media, &MediaPlayer::frameShown, [&](double time) { shown << Shown {time, media.currentTime()}; });
    player.play();
    (void)QTest::qWaitFor([&] { return ends > 0 || player.currentTime() >= seconds; },
                          int(seconds * 1000) + 30000);
    player.stopFreeRun();
    player.pause();
    QObject::disconnect(counting);
    // A viewer misses a frame shown over half a frame late (about one 60 Hz refresh); ffplay counts
    // one dropped once its whole interval has passed, which is the count to set beside its own.
    const std::map<int, int> missed = missedBySecond(shown, kFrame / 2);
    std::printf(
        "play %.0f s: %d frames dropped as a viewer sees them (%d by ffplay's rule, %lld by the player's "
        "count), %lld sound underruns (sound on %s)\n",
        seconds, total(missed), total(missedBySecond(shown, kFrame)), qlonglong(media.droppedFrames()),
        qlonglong(media.sound().queue().underruns()),
        media.sound().isDevice() ? "a device" : "the null sink");
    std::printf("frames dropped by second: %s\n", qUtf8Printable(pairs(missed)));
}

QList<double> seekLatencies(PlayerController &player, const QList<double> &targets)
{
    QList<double> latencies;
    MediaPlayer &media = player.mediaPlayer();
    for (double target : targets) {
        QElapsedTimer clock;
        clock.start();
        player.seek(target);
        (void)QTest::qWaitFor(
            [&] { return media.shownFrame() && std::abs(media.shownFrame()->time - target) < 1.0 / 600; },
            30000);
        latencies << clock.nsecsElapsed() / 1e6;
    }
    return latencies;
}

// Per target: each video source showing then decoded by a reader that must seek (it reaches no
// frame ahead by decoding on), then the frame composed from the decoded sources.
QList<double> physicalLimit(const BuiltComposition &built, const QList<double> &targets)
{
    std::map<QString, std::unique_ptr<av::ExactFrameReader>> readers;
    FrameCompositor compositor(std::make_unique<av::CompositionFrameSource>(
        built.composition, av::CompositionFrameSource::Options {}));
    compositor.setVideoComposition(built.videoComposition);
    const QSize size(1080, 1920);
    QList<double> limits;
    for (double target : targets) {
        const av::MediaTime at = av::MediaTime::compositionTime(target);
        compositor.startRequest(at, size).waitForFinished();
        QElapsedTimer clock;
        clock.start();
        for (const av::CompositionTrack &track : built.composition.tracks()) {
            if (track.type() != av::TrackType::video)
                continue;
            for (const av::CompositionSegment &segment : track.segments()) {
                if (segment.isEmpty() || !segment.target.contains(at))
                    continue;
                const QString key = segment.asset->path();
                if (!readers.count(key)) {
                    av::ExactFrameReader::Options options;
                    options.forwardReach = av::MediaTime(0, 1);
                    options.threads = 0;
                    const av::AssetTrack track = *segment.asset->firstTrack(av::TrackType::video);
                    readers[key]
                        = std::move(av::ExactFrameReader::open(*segment.asset, track, options).value());
                }
                (void)readers[key]->frameAt(segment.source.start + (at - segment.target.start));
            }
        }
        const double decoding = clock.nsecsElapsed() / 1e6;
        // The sources are decoded now, so this request costs the composing alone.
        clock.restart();
        compositor.startRequest(at, size).waitForFinished();
        limits << decoding + clock.nsecsElapsed() / 1e6;
    }
    return limits;
}

void report(const char *what, const QList<double> &values)
{
    std::printf("%s: p50 %.1f ms, p95 %.1f ms (%lld seeks)\n", what, percentile(values, 0.5),
                percentile(values, 0.95), qlonglong(values.size()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_playback MEDIA-FOLDER [SECONDS] [SEEKS]\n");
        return 2;
    }
    FontRegistry::ensureStyleFonts();
    AssetStore assets;
    const std::optional<BuiltComposition> built
        = referenceBuild(QString::fromLocal8Bit(argv[1]), assets, false);
    if (!built)
        return 1;
    PlayerController player;
    player.load(*built, 0);
    playFor(player, argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 60);

    const int seeks = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 200;
    if (seeks <= 0)
        return 0;
    QList<double> targets;
    QRandomGenerator random(38);
    for (int i = 0; i < seeks; ++i)
        targets << random.bounded(smokeOr(2, 60) * 30) / 30.0;
    report("exact seeks, frame shown", seekLatencies(player, targets));
    report("physical limit (keyframe decode + one composed frame)", physicalLimit(*built, targets));
    return 0;
}

// What is drawn over the picture, per previewed frame: canvasItems(at:) over a project with a
// 5,000-bar subtitles track and 200 texts on four text tracks, asked at every frame time of the
// timeline, once the bars are indexed, and for the first and second frame after a caption edit.
// The plain scan of the bars is timed beside it for comparison.

#include "editor/state/AppState.h"
#include "media/MediaSession.h"
#include "media/Preview.h"
#include "subtitles/CaptionCommands.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits>;

using Clock = std::chrono::steady_clock;

constexpr int kBars = 5000;
constexpr double kBarLength = 0.6;
constexpr double kBarPitch = 0.7;
constexpr int kTextTracks = 4;
constexpr int kTextsPerTrack = 50;
constexpr double kFrame = 1.0 / 30;

Track subtitlesTrack()
{
    Track track;
    track.id = QUuid::createUuid();
    track.kind = TrackKind::subtitles;
    track.name = QStringLiteral("Subtitles");
    SubtitleData data;
    for (int i = 0; i < kBars; ++i) {
        const double start = i * kBarPitch;
        data.bars.append(CaptionBar {QUuid::createUuid(),
                                     start,
                                     start + kBarLength,
                                     QStringLiteral("bar number %1").arg(i),
                                     {{QStringLiteral("bar"), start, start + 0.3}}});
    }
    track.subtitles = data;
    return track;
}

Track textTrack(int index, double duration)
{
    Track track;
    track.id = QUuid::createUuid();
    track.kind = TrackKind::text;
    track.name = QStringLiteral("Text %1").arg(index + 1);
    const double pitch = duration / kTextsPerTrack;
    for (int i = 0; i < kTextsPerTrack; ++i) {
        Clip clip;
        clip.id = QUuid::createUuid();
        clip.assetID = Clip::textAssetID;
        clip.timelineStart = i * pitch + index;
        clip.sourceEnd = pitch * 0.8;
        clip.text
            = TextOverlay {QStringLiteral("Title %1").arg(i), CaptionStyle::textPresets().first(), 0.5, 0.3};
        track.clips.append(clip);
    }
    return track;
}

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const double duration = kBars * kBarPitch;
    BenchSession session;
    AppState &state = session.state();
    Project project;
    project.tracks.append(subtitlesTrack());
    for (int t = 0; t < kTextTracks; ++t)
        project.tracks.append(textTrack(t, duration));
    state.adoptProject(project);
    const QUuid captions = project.tracks.first().id;

    // Every frame of the timeline, in order, as playback asks.
    qsizetype items = 0;
    int calls = 0;
    canvasItems(state, 0);
    const auto playStart = Clock::now();
    for (double t = 0; t < duration; t += kFrame, ++calls)
        items += canvasItems(state, t).size();
    const double perFrame = microsecondsSince(playStart) / calls;

    // The plain scan, for comparison: the bars alone, first match in list order.
    const SubtitleData &data = *state.project().tracks.first().subtitles;
    int found = 0;
    const auto scanStart = Clock::now();
    for (double t = 0; t < duration; t += kFrame)
        found += data.barAt(t) != nullptr;
    const double perScan = microsecondsSince(scanStart) / calls;

    // A run of typing in a bar near the end: the first frame after each key scans, the second
    // builds the index.
    constexpr int kKeys = 50;
    const QUuid lastBar = data.bars.last().id;
    const double lastTime = data.bars.last().start + 0.1;
    double firstAfterEdit = 0;
    double secondAfterEdit = 0;
    for (int key = 0; key < kKeys; ++key) {
        if (!setCaptionText(state, lastBar, captions, QStringLiteral("typed %1").arg(key), true))
            qFatal("typing was refused");
        auto start = Clock::now();
        items += canvasItems(state, lastTime).size();
        firstAfterEdit += microsecondsSince(start);
        start = Clock::now();
        items += canvasItems(state, lastTime).size();
        secondAfterEdit += microsecondsSince(start);
    }
    if (!setCaptionText(state, lastBar, captions, QStringLiteral("typed"), false))
        qFatal("typing was refused");

    preview(state).currentTime.set(duration / 2);
    const auto textsStart = Clock::now();
    for (int i = 0; i < calls / 10; ++i)
        items += currentTexts(state).size();
    const double perCurrentTexts = microsecondsSince(textsStart) / (calls / 10);

    std::printf("project: %d caption bars, %d texts on %d text tracks, %.0f s\n", kBars,
                kTextTracks * kTextsPerTrack, kTextTracks, duration);
    std::printf("canvasItems(at:), every frame in order: %.2f us a call (%d calls, %.2f items a call)\n",
                perFrame, calls, double(items) / calls);
    std::printf("  plain scan of the bars alone: %.2f us a call (%d bars found)\n", perScan, found);
    std::printf("  after a caption edit: %.1f us the first call (scan), %.1f us the second (index built)\n",
                firstAfterEdit / kKeys, secondAfterEdit / kKeys);
    std::printf("currentTexts: %.2f us a call\n", perCurrentTexts);
    return items > 0 ? 0 : 1;
}

// Applies a template of 1,000 segments (800 picture slots, 200 sound slots) and 1,000 texts, half
// of them overlapping the one before, to an empty project, next to placing the same clips with
// Project::place on tracks laid out by hand (goal: within 3x). Then both that template and the
// large template of the file benchmarks at 1,000, 10,000 and 100,000 segments (or the counts given
// as arguments): placing is linear when the time per segment stays flat as the count grows. Last,
// the worst case a valid template can be: every item stacked at 0 s, each on a track of its own.

#include "SmokeRun.h"
#include "templates/Template.h"

#include "BestTime.h"
#include "LargeTemplate.h"
#include "model/overlays/CaptionStyle.h"
#include "styles/StyleStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// `count` segments, four in five of them picture slots without a start, the rest music slots of
// 6 s end to end, and as many texts, every other one overlapping the one before.
Template mixedTemplate(int count)
{
    Template plan;
    for (int i = 0; i < count * 4 / 5; ++i)
        plan.video.append({QStringLiteral("Shot %1").arg(i), std::nullopt, 1.5, std::nullopt});
    for (int i = 0; i < count / 5; ++i)
        plan.audio.append({QStringLiteral("Music: bed %1").arg(i), i * 6.0, 6.0, std::nullopt});
    for (int i = 0; i < count; ++i) {
        Template::TextItem item;
        item.text = QStringLiteral("Caption %1").arg(i);
        item.start = (i / 2) * 2.0 + (i % 2) * 1.0;
        item.duration = 1.5;
        item.style = QStringLiteral("Strong");
        plan.texts.append(item);
    }
    return plan;
}

// `count` sound slots and as many texts, all at 0 s: each needs a track of its own, so every item
// is weighed against every track made before it.
Template stackedTemplate(int count)
{
    Template plan;
    for (int i = 0; i < count; ++i) {
        plan.audio.append({QStringLiteral("Sound %1").arg(i), 0.0, 1.0, std::nullopt});
        Template::TextItem item;
        item.text = QStringLiteral("Caption %1").arg(i);
        item.duration = 1;
        plan.texts.append(item);
    }
    return plan;
}

Clip clipOf(const QUuid &asset, double length)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = asset;
    clip.sourceEnd = length;
    return clip;
}

// The same clips placed straight on the four tracks apply ends up with: the picture end to end on
// a magnetic track, the sound on one track, the texts alternating between two text tracks.
double barePlacing(const Template &plan, const CaptionStyle &look, int runs)
{
    return bestSeconds(runs, [&] {
        Project project;
        const QUuid video = project.addTrack(TrackKind::video);
        const QUuid music = project.addTrack(TrackKind::audio, QStringLiteral("Music"));
        const QUuid texts[] = {project.addTrack(TrackKind::text), project.addTrack(TrackKind::text)};
        for (const Template::Segment &segment : plan.video)
            (void)project.place(clipOf(Clip::placeholderAssetID, segment.duration), video,
                                project.track(video)->end());
        for (const Template::Segment &segment : plan.audio)
            (void)project.place(clipOf(Clip::placeholderAssetID, segment.duration), music, *segment.start);
        for (qsizetype i = 0; i < plan.texts.size(); ++i) {
            Clip clip = clipOf(Clip::textAssetID, plan.texts[i].duration);
            clip.text = TextOverlay {plan.texts[i].text, look};
            (void)project.place(clip, texts[i % 2], plan.texts[i].start);
        }
    });
}

double applying(const Template &plan, const StyleStore &favorites, int runs)
{
    return bestSeconds(runs, [&] {
        Project project;
        (void)plan.apply(project, favorites);
    });
}

void printScaling(const char *shape, int count, double seconds)
{
    std::printf("%-8s %7d segments  %9.2f ms  %6.2f us a segment\n", shape, count, seconds * 1e3,
                seconds * 1e6 / count);
}

} // namespace

int main(int argc, char **argv)
{
    // The favourites store persists what it seeds: into a folder of its own, not the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QCoreApplication application(argc, argv);
    StyleStore favorites(QStringLiteral("bench.styles"), QStringLiteral("bench.default"),
                         QStringLiteral("bench.seed"), CaptionStyle::textPresets());
    const Template plan = mixedTemplate(1000);
    const int runs = smokeOr(2, 20);

    Template::Summary summary;
    qsizetype tracks = 0;
    const double applied = bestSeconds(runs, [&] {
        Project project;
        summary = plan.apply(project, favorites);
        tracks = project.tracks.size();
    });
    const double bare = barePlacing(plan, favorites.styles().first(), runs);

    std::printf("template of 1,000 segments and 1,000 texts, on %lld tracks: %s\n",
                static_cast<long long>(tracks), qPrintable(summary.description()));
    std::printf("apply to an empty project      %7.2f ms\n", applied * 1e3);
    std::printf("Project::place on ready tracks %7.2f ms\n", bare * 1e3);
    std::printf("ratio                          %7.2fx (goal: at most 3x)\n\n", applied / bare);

    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.append(std::atoi(argv[i]));
    if (counts.isEmpty())
        counts = {1000, 10000, 100000};
    std::printf("apply, as many texts as segments (best of up to 5 runs):\n");
    for (const int count : std::as_const(counts)) {
        const int scaledRuns = count <= 10000 ? 5 : 1;
        printScaling("mixed", count, applying(mixedTemplate(count), favorites, scaledRuns));
        printScaling("large", count, applying(largeTemplate(count), favorites, scaledRuns));
    }
    // The worst a template that validates can ask: as many items as it may hold, all stacked.
    const int stacked = int(Template::maxItems / 2);
    printScaling("stacked", stacked, applying(stackedTemplate(stacked), favorites, 1));
    return 0;
}

// The composition of a project of 100 to 60,000 clips on 10 tracks: the whole build the editor runs
// after a commit that changes timing, the video composition and the audio mix alone, and the kept
// build's update after a one-clip level change and a one-clip framing change, which is all a
// commit of those costs the composition.
#include "SmokeRun.h"
#include "render/composition/CompositionBuilder.h"
#include "render/composition/CompositionKeeper.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// project() splits the clip count evenly over these, and main edits tracks 2 and 7 by index, so a
// smaller count must stay above 7.
constexpr int tracks = 10;

// Fills a LoadedAsset by hand from the file. The file must open and hold a video track, since the
// results are dereferenced at once; the audio track is only stored.
LoadedAsset probe(const QString &path)
{
    LoadedAsset asset;
    asset.avAsset = av::Asset::open(path).value();
    const QUrl location = QUrl::fromLocalFile(path);
    // The fresh id is the link between project and store: project() writes it into the clips, and
    // the store is given the asset that carries it.
    asset.media = MediaAsset {QUuid::createUuid(),
                              location,
                              location,
                              MediaKind::video,
                              asset.avAsset->duration().seconds(),
                              QFileInfo(path).completeBaseName()};
    asset.videoTrack = asset.avAsset->firstTrack(av::TrackType::video);
    asset.audioTrack = asset.avAsset->firstTrack(av::TrackType::audio);
    asset.rawNaturalSize = asset.displaySize = QSizeF(asset.videoTrack->naturalSize);
    return asset;
}

// Six video tracks (every fifth clip a placeholder, each track framed differently) over four audio
// tracks of which two duck; clips of 3 s with gaps of 1 s, each track shifted so edges interleave.
Project project(int clipCount, const QUuid &movie)
{
    Project made;
    // Whole division: 100 clips give 10 a track and 60,000 give 6,000; a remainder would be
    // dropped.
    const int perTrack = clipCount / tracks;
    for (int t = 0; t < tracks; ++t) {
        Track track;
        track.id = QUuid::createUuid();
        // Tracks 0 to 5 are video and 6 to 9 audio, of which 8 and 9 duck.
        track.kind = t < 6 ? TrackKind::video : TrackKind::audio;
        track.ducks = t >= 8;
        track.opacity = t == 1 ? 0.5 : 1;
        for (int c = 0; c < perTrack; ++c) {
            Clip clip;
            clip.id = QUuid::createUuid();
            clip.assetID = movie;
            // Clip 2 of track 3 starts at 2 * 4 + 3 * 0.37 = 9.11 s and ends at 12.11 s. The
            // largest shift, 3.33 s, stays under the 4 s period, and no two tracks share an edge
            // within it, so edges cut the timeline into many short stretches.
            clip.timelineStart = c * 4.0 + t * 0.37;
            clip.sourceStart = 1;
            // Seconds 1 to 4 lie inside the ten-second movie main makes.
            clip.sourceEnd = 4;
            clip.transform.scale = 1 + t * 0.1;
            clip.transform.cropLeft = t * 0.02;
            // Clips 4, 9, 14 and so on become placeholders, so clip 5, which main edits, still
            // shows the movie.
            if (track.kind == TrackKind::video && c % 5 == 4) {
                clip.assetID = Clip::placeholderAssetID;
                clip.placeholderName = QStringLiteral("Slot");
            }
            track.clips.append(clip);
        }
        made.tracks.append(track);
    }
    return made;
}

// Fewer rounds for larger projects, at least three.
int roundsFor(int clipCount)
{
    // 100 clips give 500 rounds, 1,000 give 50, 5,000 give 10; 60,000 would give 0 and is raised
    // to 3.
    return smokeRun() ? 1 : std::max(3, 50000 / clipCount);
}

// One timer spans all rounds and the total is divided, so short work is not lost in the cost of
// reading the clock. rounds must be above zero.
double meanMilliseconds(int rounds, const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round)
        work();
    return timer.nsecsElapsed() / 1e6 / rounds;
}

} // namespace

int main()
{
    // Declared first so that it is destroyed last: the movie's folder outlives the assets opened
    // from it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("movie.mp4"));
    // execute() waits for ffmpeg and returns a negative value when it cannot start or crashes, so
    // comparing with 0 covers those as well as a failed encode.
    if (QProcess::execute(
            QStringLiteral("ffmpeg"),
            {"-hide_banner", "-loglevel", "error",     "-y",
             "-f",           "lavfi",     "-i",        "testsrc2=size=192x108:rate=5:duration=10",
             "-f",           "lavfi",     "-i",        "sine=duration=10",
             "-c:v",         "libx264",   "-preset",   "ultrafast",
             "-c:a",         "aac",       "-shortest", path})
        != 0) {
        std::fprintf(stderr, "ffmpeg could not make the movie\n");
        return 1;
    }
    AssetStore assets;
    const LoadedAsset movie = probe(path);
    assets.insert(movie);
    // The filler is derived from the movie's own asset and must exist, as the result is
    // dereferenced.
    assets.setFiller(*LoadedAsset::filler(movie.avAsset));

    std::printf("means, %d tracks\n", tracks);
    for (int clipCount : smokeRun() ? std::vector {100} : std::vector {100, 1000, 5000, 60000}) {
        const int rounds = roundsFor(clipCount);
        Project p = project(clipCount, movie.media.id);
        const CompositionBuilder::Output output;
        // Kept outside the lambda because the two measurements after the build read the track ids
        // and durations of its last round.
        std::optional<BuiltComposition> built;
        const double build
            = meanMilliseconds(rounds, [&] { built = CompositionBuilder::build(p, assets, output); });
        const double video = meanMilliseconds(rounds, [&] {
            CompositionBuilder::videoComposition(p, assets, built->videoTrackIDs, built->fillerTrackID,
                                                 built->duration, output, built->composition.duration());
        });
        const double mix
            = meanMilliseconds(rounds, [&] { CompositionBuilder::audioMix(p, built->audioTrackIDs); });
        // The first update is not timed: it fills the keeper, so the loops below measure only what
        // follows a change.
        CompositionKeeper keeper;
        keeper.update(p, assets);
        int step = 0;
        // step alternates the value, so each round differs from the one before it. These 50 rounds
        // leave step at 50, so the framing loop starts at 51 with scale 1.5, which differs from
        // the 1.2 that project() gave track 2. An odd number of rounds here would make the first
        // framing edit no change.
        const double level = meanMilliseconds(50, [&] {
            p.tracks[7].clips[5].volume = ++step % 2 ? 0.5f : 0.8f;
            keeper.update(p, assets);
        });
        const double framing = meanMilliseconds(50, [&] {
            p.tracks[2].clips[5].transform.scale = ++step % 2 ? 1.5 : 1.2;
            keeper.update(p, assets);
        });
        std::printf("%5d clips: build %8.3f ms (%lld stretches, %lld composition tracks); video composition "
                    "%8.3f ms; audio mix %8.3f ms; kept build after a level change %6.3f ms, after a framing "
                    "change %6.3f ms\n",
                    clipCount, build, qlonglong(built->videoComposition.instructions.size()),
                    qlonglong(built->composition.tracks().size()), video, mix, level, framing);
    }
    return 0;
}

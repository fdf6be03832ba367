// Where dragged files land: which URLs count, the kind of track they need, the target row, time or
// placeholder under the pointer, and where a magnetic track would insert them.

#include "timeline/gestures/DropPlacement.h"
#include "fixtures/Builders.h"
#include "fixtures/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace timeline;

namespace {

// Builds a file URL from the path alone; the file need not exist.
QUrl local(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

// The kind is stated here rather than found by `droppedFiles`, so the placement tests need no real
// file at this path.
DroppedFile movie()
{
    return {local(QStringLiteral("/m.mp4")), MediaKind::video};
}

DroppedFile sound()
{
    return {local(QStringLiteral("/s.m4a")), MediaKind::audio};
}

TEST(DropPlacementTest, OnlyLocalFilesWhoseKindIsKnownCountInTheirOrder)
{
    QTemporaryDir dir;
    const QString movieFile = fixtures::media(QStringLiteral("portrait.mp4"));
    const QString toneFile = fixtures::media(QStringLiteral("tone.m4a"));
    // A folder with a movie's extension shows that the name alone is not enough to count.
    QDir(dir.path()).mkdir(QStringLiteral("folder.mp4"));
    // The link's target is never created, so the link dangles although its own name looks like a
    // movie.
    QFile::link(dir.filePath(QStringLiteral("gone.mp4")), dir.filePath(QStringLiteral("broken.mp4")));
    const QString unreadable = dir.filePath(QStringLiteral("unreadable.mp4"));
    // A copy is made first, so that removing every permission leaves the shared fixture readable
    // for the other tests.
    QFile::copy(movieFile, unreadable);
    QFile(unreadable).setPermissions(QFileDevice::Permissions());

    // Of these seven, the web address, the folder, the text file and the dangling link drop out.
    // The tone, the unreadable copy and the movie remain, in that order.
    const QList<QUrl> urls {QUrl(QStringLiteral("https://example.com/clip.mp4")),
                            local(dir.filePath(QStringLiteral("folder.mp4"))),
                            local(fixtures::media(QStringLiteral("notes.txt"))),
                            local(dir.filePath(QStringLiteral("broken.mp4"))),
                            local(toneFile),
                            local(unreadable),
                            local(movieFile)};
    const QList<DroppedFile> files = droppedFiles(urls);
    // The unreadable file counts: the importer reports it by name, like any file it cannot open.
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(urlsOf(files), QList<QUrl>({local(toneFile), local(unreadable), local(movieFile)}));
    EXPECT_EQ(files.at(0).kind, MediaKind::audio);
    EXPECT_EQ(files.at(2).kind, MediaKind::video);

    // A thousand files that don't count come before the one that does, so a limit on how many URLs
    // are looked at would lose the movie.
    QList<QUrl> many(1000, local(fixtures::media(QStringLiteral("notes.txt"))));
    many.append(local(movieFile));
    EXPECT_EQ(urlsOf(droppedFiles(many)), QList<QUrl>({local(movieFile)}));
}

// An empty list is the edge case: "every file is audio" would hold for it trivially, yet the
// answer is video. One movie among sounds is enough for video, and an image needs a video track
// too.
TEST(DropPlacementTest, AudioOnlyWhenEveryFileIsAudio)
{
    EXPECT_EQ(dropKind({}), TrackKind::video);
    EXPECT_EQ(dropKind({sound(), sound()}), TrackKind::audio);
    EXPECT_EQ(dropKind({sound(), movie()}), TrackKind::video);
    EXPECT_EQ(dropKind({{local(QStringLiteral("/p.png")), MediaKind::image}}), TrackKind::video);
}

// Rows: V1 32-96 (a slot at 1...3 s), A1 102-138, V2 144-208, V3 locked 214-278 (a slot at 1...3 s),
// A2 284-320; the add strip from 326. Time t lies at x = 16 + 80 t.
TEST(DropPlacementTest, TheTargetIsTheSlotTheRowOrTheNearestFittingRowElseANewTrack)
{
    const Clip slot = make::placeholder(1, 2), lockedSlot = make::placeholder(1, 2);
    const Project project = make::project(
        {make::track(TrackKind::video, {slot}), make::track(TrackKind::audio), make::track(TrackKind::video),
         make::locked(make::track(TrackKind::video, {lockedSlot})), make::track(TrackKind::audio)});
    const QList<RowLayout> rows = Metrics::rows(project.tracks);
    // Wrapped in an optional because a target's track id is empty when the drop asks for a new
    // track.
    const auto id = [&project](int index) { return std::optional(project.tracks.at(index).id); };
    struct Case
    {
        const char *what;
        QPointF point;
        QList<DroppedFile> files;
        DropTarget expected;
    };
    // At x = 176 the time is (176 - 16) / 80 = 2 s. A single movie takes the slot's start, 1,
    // instead; two movies keep 2 and leave the slot alone. At y = 120, V1 ends 24 points above and
    // V2 begins 24 below, so the upper row wins. At y = 250 the locked V3 is passed over for V2,
    // 42 points away. x = 4 would give -0.15 s and is held at 0.
    const Case cases[] = {
        {"one movie fills the slot", {176, 60}, {movie()}, {id(0), TrackKind::video, 1, slot.id, false}},
        {"two movies go beside it", {176, 60}, {movie(), movie()}, {id(0), TrackKind::video, 2, {}, false}},
        {"a sound over a video slot", {176, 60}, {sound()}, {id(1), TrackKind::audio, 2, {}, false}},
        {"a locked slot is not filled", {176, 250}, {movie()}, {id(2), TrackKind::video, 2, {}, false}},
        {"a tie goes to the upper row", {96, 120}, {movie()}, {id(0), TrackKind::video, 1, {}, false}},
        {"the gap goes to the nearer row", {96, 99}, {movie()}, {id(0), TrackKind::video, 1, {}, false}},
        {"a fitting row under the pointer", {96, 300}, {sound()}, {id(4), TrackKind::audio, 1, {}, false}},
        {"below the rows is a new track", {96, 330}, {sound()}, {{}, TrackKind::audio, 1, {}, false}},
        {"left of the axis is time 0", {4, 160}, {movie()}, {id(2), TrackKind::video, 0, {}, false}},
    };
    for (const Case &item : cases)
        EXPECT_EQ(dropTarget(item.point, item.files, project, rows, {}), item.expected) << item.what;

    // The pointer is over an audio row, but that row is locked and no other fits, so the target
    // has no track id. The empty project below ends the same way with no rows at all.
    const Project sounds = make::project({make::locked(make::track(TrackKind::audio))});
    EXPECT_EQ(dropTarget({96, 50}, {sound()}, sounds, Metrics::rows(sounds.tracks), {}),
              (DropTarget {{}, TrackKind::audio, 1, {}, false}));
    EXPECT_EQ(dropTarget({96, 50}, {movie()}, Project {}, {}, {}),
              (DropTarget {{}, TrackKind::video, 1, {}, false}));
}

TEST(DropPlacementTest, AMagneticTrackInsertsAtAClipBoundaryOrItsEnd)
{
    const Track magnetic
        = make::magnetic(make::track(TrackKind::video, {make::clip(0, 2), make::clip(2, 3)}));
    const Track free = make::track(TrackKind::video, {make::clip(0, 2), make::clip(4, 3)});
    // The magnetic track's clips span 0...2 and 2...5, with middles at 1 and 3.5. So 0.5 goes to
    // 0, 1.5 and 3.4 both go to 2, and 4 goes to 5. Past the end, 60 comes back to 5. The free
    // track returns the time unchanged, even at 1.5, inside its first clip.
    const struct
    {
        const Track &track;
        double time;
        double expected;
    } cases[] = {{magnetic, 0.5, 0}, {magnetic, 1.5, 2}, {magnetic, 3.4, 2}, {magnetic, 4, 5},
                 {magnetic, 60, 5},  {free, 1.5, 1.5},   {free, 60, 60}};
    for (const auto &item : cases)
        EXPECT_EQ(insertionTime(item.track, item.time), item.expected) << item.time;
}

} // namespace

// Registering files and adding clips over a real editor state with media made by ffmpeg: where
// clips land and what the note says, the lengths a file allows, which steps are left, and what a
// refusal after an import keeps.
#include "ToolTest.h"
#include "editor/state/ImportState.h"
#include "fixtures/HeldPool.h"
#include "fixtures/MediaFixtures.h"
#include "render/media/ProbePool.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kMovieFile = QStringLiteral("ten-seconds.mp4");

using ClipTools = ToolTest;

Project onTracks(Track video, Track audio = make::track(TrackKind::audio, QStringLiteral("Audio 1")))
{
    return make::project({std::move(video), std::move(audio)});
}

Track video(ClipList clips = {})
{
    return make::track(TrackKind::video, QStringLiteral("Video 1"), std::move(clips));
}

TEST_F(ClipTools, importRegistersEachFileOnceAndStopsAtAMissingOne)
{
    open(onTracks(video()));
    const QString movie = fixtures::media(kMovieFile);
    const ToolResult twice
        = call(QStringLiteral("media_import"), {{"paths", JSONValue::Array {movie, movie}}});
    ASSERT_FALSE(twice.isError) << twice.text.toStdString();
    EXPECT_EQ(state.project().assets.size(), 1);
    const MediaAsset asset = *state.project().assets.cbegin();
    const JSONValue view = Toolbox::assetJSON(state, asset);
    EXPECT_EQ(twice.text, JSONValue(JSONValue::Array {view, view}).pretty());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Import Media")});
    EXPECT_TRUE(state.project().tracks.at(0).clips.isEmpty());
    EXPECT_EQ(importState(state).importsInFlight(), 0);

    const QString missing = fixtures::media(QStringLiteral("nothing-here.mp4"));
    const ToolResult three = call(QStringLiteral("media_import"),
                                  {{"paths",
                                    fixtures::media(QStringLiteral("photo.png")) + QLatin1Char(',') + missing
                                        + QLatin1Char(',') + fixtures::media(QStringLiteral("tone.m4a"))}});
    EXPECT_TRUE(three.isError);
    EXPECT_EQ(three.text, QStringLiteral("No file at ") + missing + QLatin1Char('.'));
    ASSERT_EQ(state.project().assets.size(), 2);
    for (const MediaAsset &known : state.project().assets) {
        EXPECT_NE(known.kind, MediaKind::audio);
        if (known.kind == MediaKind::image)
            EXPECT_EQ(known.duration, 60);
    }
    EXPECT_EQ(call(QStringLiteral("media_import"), {}).text, QStringLiteral("paths is required."));
}

TEST_F(ClipTools, addLandsAtTheNearestSpotAndSaysWhereWhenElsewhere)
{
    struct Row
    {
        Track track;
        JSONValue::Object arguments;
        double start;
        QString note;
    };
    const Row rows[] {
        {video({make::clip(5, 5)}),
         {{"at", 6.5}},
         10,
         "Placed at 0:10.00, the nearest spot to 0:06.50 that fits.\n"},
        {video({make::clip(5, 5)}), {}, 10, ""},
        {video({make::clip(5, 5)}), {{"at", "10.005"}}, 10.005, ""},
        {video({make::clip(5, 5)}), {{"at", 1}}, 1, ""},
        {make::magnetic(video({make::clip(0, 4)})),
         {{"at", 2}},
         4,
         "Placed at 0:04.00, the nearest spot to 0:02.00 that fits.\n"},
        {make::magnetic(video({make::clip(0, 4)})),
         {{"at", 1.75}},
         0,
         "Placed at 0:00.00, the nearest spot to 0:01.75 that fits.\n"},
        {video(), {}, 0, ""},
    };
    for (const Row &row : rows) {
        open(onTracks(row.track));
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("track"), QStringLiteral("v1"));
        arguments.insert(QStringLiteral("path"), fixtures::media(kMovieFile));
        arguments.insert(QStringLiteral("duration"), 3);
        const ToolResult result = call(QStringLiteral("clip_add"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        const Clip added = *state.selectedClip();
        EXPECT_NEAR(added.timelineStart, row.start, 1e-9);
        EXPECT_NEAR(added.length(), 3, 1e-9);
        EXPECT_EQ(result.text, row.note + Toolbox::clipJSON(state, added, trackAt(0)).pretty());
        EXPECT_EQ(steps(), QStringList({"Add Clip", "Import Media"}));
    }
}

TEST_F(ClipTools, addCutsTheSourceWindowToWhatTheFileHolds)
{
    struct Row
    {
        QString file;
        JSONValue::Object arguments;
        double in, length;
    };
    const Row rows[] {
        {"photo.png", {}, 0, 3},
        {"photo.png", {{"duration", 90}}, 0, 60},
        {"photo.png", {{"in", 50}, {"out", 80}, {"duration", 2}}, 50, 10},
        {kMovieFile, {{"in", 2}, {"duration", 3}}, 2, 3},
        {kMovieFile, {{"in", "1.5"}, {"out", 4}}, 1.5, 2.5},
    };
    for (const Row &row : rows) {
        open(onTracks(video()));
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("track"), QStringLiteral("v1"));
        arguments.insert(QStringLiteral("path"), fixtures::media(row.file));
        const ToolResult result = call(QStringLiteral("clip_add"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        EXPECT_NEAR(clipAt(0, 0).sourceStart, row.in, 1e-9);
        EXPECT_NEAR(clipAt(0, 0).length(), row.length, 1e-9);
    }

    open(onTracks(video()));
    EXPECT_FALSE(call(QStringLiteral("clip_add"),
                      {{"track", "a1"}, {"path", fixtures::media(kMovieFile)}, {"out", 100}})
                     .isError);
    const MediaAsset movie = *state.project().assets.cbegin();
    EXPECT_EQ(clipAt(1, 0).sourceEnd, movie.duration);
    EXPECT_EQ(steps(), QStringList({"Add Audio", "Import Media"}));
}

TEST_F(ClipTools, addRefusesWithTheReasonAndKeepsAFileItImported)
{
    QTemporaryDir folder;
    const QString gone = fixtures::mediaCopy(kMovieFile, folder.filePath(QStringLiteral("gone.mp4")));
    ASSERT_TRUE(QFile::remove(gone));
    const QString notMedia = folder.filePath(QStringLiteral("notes.mp4"));
    QFile notes(notMedia);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write("not a movie") > 0);
    notes.close();

    Project project = make::project({
        make::subtitles(QStringLiteral("Subtitles"), {make::bar(0, 1, QStringLiteral("one"))}),
        make::track(TrackKind::text, QStringLiteral("Titles")),
        video(),
        make::track(TrackKind::audio, QStringLiteral("Audio 1")),
    });
    Track locked = make::track(TrackKind::video, QStringLiteral("Locked"));
    locked.isLocked = true;
    project.tracks.insert(3, locked);
    const QString tone = fixtures::media(QStringLiteral("tone.m4a"));
    const QString photo = fixtures::media(QStringLiteral("photo.png"));
    const QString movie = fixtures::media(kMovieFile);

    struct Row
    {
        JSONValue::Object arguments;
        QString message;
        qsizetype assets;
    };
    const Row rows[] {
        {{{"path", movie}}, "track is required.", 0},
        {{{"track", "s1"}, {"path", movie}},
         "Subtitles is a subtitles track; use text-add or the caption commands there.",
         0},
        {{{"track", "t1"}, {"path", movie}},
         "Titles is a text track; use text-add or the caption commands there.",
         0},
        {{{"track", "v2"}, {"path", movie}}, "Locked (v2) is locked. Unlock it with track_set first.", 0},
        {{{"track", "v1"}}, "Give an asset name or a path.", 0},
        {{{"track", "v1"}, {"path", gone}}, "No file at " + gone + ".", 0},
        {{{"track", "v1"}, {"path", tone}}, "tone is audio; put it on an audio track.", 1},
        {{{"track", "a1"}, {"path", photo}}, "photo is a photo; put it on a video track.", 1},
        {{{"track", "v1"}, {"path", photo}, {"in", 60}}, "in must be within the file (0\u20131:00.00).", 1},
        {{{"track", "v1"}, {"path", movie}, {"in", 4}, {"out", 2}},
         "The clip would be shorter than 0.1 s.",
         1},
        {{{"track", "v1"}, {"path", movie}, {"in", "soon"}}, "in must be a number.", 0},
        {{{"track", "v1"}, {"path", movie}, {"at", -1}}, "at must be 0 or later.", 1},
        {{{"track", "v1"}, {"path", movie}, {"at", 1e12}}, "at must be 86400 or earlier.", 1},
        {{{"track", "v1"}, {"path", movie}, {"at", 86399}}, "The clip's end must be 86400 or earlier.", 1},
    };
    for (const Row &row : rows) {
        open(project);
        const ToolResult result = call(QStringLiteral("clip_add"), row.arguments);
        EXPECT_TRUE(result.isError);
        EXPECT_EQ(result.text, row.message);
        EXPECT_EQ(state.project().assets.size(), row.assets) << row.message.toStdString();
        EXPECT_TRUE(state.project().tracks.at(2).clips.isEmpty());
    }

    open(project);
    const ToolResult unreadable = call(QStringLiteral("clip_add"), {{"track", "v1"}, {"path", notMedia}});
    EXPECT_TRUE(unreadable.isError);
    EXPECT_TRUE(unreadable.text.contains(QStringLiteral("notes"))) << unreadable.text.toStdString();
    EXPECT_TRUE(state.project().assets.isEmpty());
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(ClipTools, addUsesAKnownFileWithoutAnotherImport)
{
    open(onTracks(video()));
    const QString movie = fixtures::media(kMovieFile);
    ASSERT_FALSE(call(QStringLiteral("media_import"), {{"paths", movie}}).isError);
    const QString roundabout = fixtures::mediaFolder() + QStringLiteral("/./") + kMovieFile;
    ASSERT_FALSE(
        call(QStringLiteral("clip_add"), {{"track", "v1"}, {"path", roundabout}, {"duration", 1}}).isError);
    ASSERT_FALSE(
        call(QStringLiteral("clip_add"), {{"track", "v1"}, {"asset", "ten-seconds"}, {"duration", 1}})
            .isError);
    EXPECT_EQ(state.project().assets.size(), 1);
    EXPECT_EQ(steps(), QStringList({"Add Clip", "Add Clip", "Import Media"}));
    EXPECT_EQ(clipAt(0, 1).timelineStart, 1);
}

TEST_F(ClipTools, aTrackRemovedDuringTheImportLeavesNoRoom)
{
    Project project = onTracks(video());
    project.tracks.insert(0, make::track(TrackKind::video, QStringLiteral("Video 2")));
    open(project);
    std::optional<HeldPool> held(std::in_place, probePool());
    QCoro::Task<ToolResult> adding
        = start(QStringLiteral("clip_add"),
                {{"track", "v1"}, {"path", fixtures::media(kMovieFile)}, {"duration", 3}});
    Project without = state.project();
    without.tracks.removeFirst();
    commit(without);
    held.reset();
    const ToolResult result = fixtures::await(std::move(adding));
    EXPECT_TRUE(result.isError);
    EXPECT_EQ(result.text, QStringLiteral("No room on Video 2 near 0:00.00 for 0:03.00 of ten-seconds."));
    EXPECT_EQ(state.project().assets.size(), 1);
    EXPECT_TRUE(state.project().allClips().isEmpty());
}

} // namespace

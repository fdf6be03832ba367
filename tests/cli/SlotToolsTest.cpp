// Placeholders and replacement over a real editor state: where a new slot goes and what it is,
// the length a file or a clip gives the slot it fills and the filler over the rest, what the slot
// keeps, each refusal in its order with the project left as it was, and what a refusal after an
// import keeps.
#include "ToolMedia.h"
#include "ToolTest.h"
#include "fixtures/HeldPool.h"
#include "fixtures/MediaFixtures.h"
#include "render/media/ProbePool.h"

namespace {

using SlotTools = ToolTest;

// Runs placeholder_add and clip_replace on small projects and compares the resulting clips, the
// reply text and the undo steps. The helpers below build tracks over one shared set of assets,
// whose lengths are picked against a 5-second slot. Table rows open a fresh project before the
// call, so no row sees another's edits. The last two tests import real files, where the import is
// an undo step of its own and the project can change before the replacement is made.
const MediaAsset kThree = make::asset(MediaKind::video, 3, QStringLiteral("three"));
const MediaAsset kTen = make::asset(MediaKind::video, 10, QStringLiteral("ten"));
// Shorter than the 0.1 seconds a clip must last, so the slot it fills is stretched to 0.1.
const MediaAsset kBlink = make::asset(MediaKind::video, 0.05, QStringLiteral("blink"));
// Leaves 0.05 of a 5-second slot, too little for a filler clip.
const MediaAsset kNearly = make::asset(MediaKind::video, 4.95, QStringLiteral("nearly"));

// All six assets are present whatever the tracks use. The refusal for an unknown asset lists their
// names, so adding one here changes that expected sentence.
Project withMedia(QList<Track> tracks)
{
    return make::project(std::move(tracks), {kThree, kTen, kBlink, kNearly, kPhoto, kTone});
}

Track video(ClipList clips, const QString &name = QStringLiteral("Video 1"))
{
    return make::track(TrackKind::video, name, std::move(clips));
}

Track audio(ClipList clips = {})
{
    return make::track(TrackKind::audio, QStringLiteral("Audio 1"), std::move(clips));
}

Track texts(ClipList clips = {})
{
    return make::track(TrackKind::text, QStringLiteral("Titles"), std::move(clips));
}

// A note stands on the first line of a reply, with the JSON after it.
QString firstLine(const ToolResult &result)
{
    return result.text.section(QLatin1Char('\n'), 0, 0);
}

TEST_F(SlotTools, placeholderAddLaysANamedSlotAndSelectsIt)
{
    // `track` is the index in the project's track list, not a reference: 1 is Video 2 and 2 is the
    // audio track a1. An empty note means the reply is the clip's JSON alone.
    struct Row
    {
        JSONValue::Object arguments;
        qsizetype track;
        double start;
        double length;
        QString note;
    };
    // Video 2 is magnetic and filled from 0 to 6, so a slot can go before or after that clip but
    // not leave a gap. Asked for 10, it lands at 6; asked for 2, it lands at 0, which is nearer
    // than 6. The free audio track keeps 1:00 as 60. A time of -4 becomes 0, and the note quotes
    // 0:00.00 as the place asked for.
    const Row rows[] {
        {{{"_", JSONValue::Array {"Hook"}}}, 1, 6, 3, {}},
        {{{"name", "Hook"}, {"at", 10}},
         1,
         6,
         3,
         "Placed at 0:06.00, the nearest spot to 0:10.00 that fits."},
        {{{"name", "Hook"}, {"at", 2}, {"duration", 0.1}},
         1,
         0,
         0.1,
         "Placed at 0:00.00, the nearest spot to 0:02.00 that fits."},
        {{{"name", "Hook"}, {"track", "a1"}, {"duration", 3600}, {"at", "1:00"}}, 2, 60, 3600, {}},
        {{{"name", "Hook"}, {"track", "a1"}, {"at", -4}},
         2,
         0,
         3,
         "Placed at 0:00.00, the nearest spot to 0:00.00 that fits."},
    };
    for (const Row &row : rows) {
        // The locked track stands first, so the rows that name no track also show that it is
        // passed over for Video 2.
        open(withMedia({make::locked(video({}, QStringLiteral("Held"))),
                        make::magnetic(video({make::clip(kTen.id, 0, 6)}, QStringLiteral("Video 2"))),
                        audio()}));
        const ToolResult result = call(QStringLiteral("placeholder-add"), row.arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        ASSERT_TRUE(state.selection());
        // Looking the slot up through the selection proves that the new clip is the one selected.
        const Clip &slot = *trackAt(row.track).clip(*state.selection());
        EXPECT_EQ(slot.placeholderName, QStringLiteral("Hook"));
        EXPECT_EQ(slot.assetID, Clip::placeholderAssetID);
        EXPECT_EQ(slot.timelineStart, row.start) << result.text.toStdString();
        // A slot has no file, yet its source window runs from 0 to its length, and that window is
        // what gives it its length.
        EXPECT_EQ(slot.sourceStart, 0);
        EXPECT_EQ(slot.sourceEnd, row.length);
        EXPECT_EQ(slot.volume, 1);
        EXPECT_EQ(slot.transform, ClipTransform {});
        EXPECT_FALSE(slot.placeholderNote);
        const QString view = Toolbox::clipJSON(state, slot, trackAt(row.track)).pretty();
        EXPECT_EQ(result.text, row.note.isEmpty() ? view : row.note + QLatin1Char('\n') + view);
        EXPECT_EQ(steps(), QStringList {"Add Placeholder"});
    }
}

TEST_F(SlotTools, placeholderAddRefusesInItsOrder)
{
    const Project project
        = withMedia({make::locked(video({}, QStringLiteral("Held"))), video({}), audio(), texts()});
    // The first two rows carry a duration of 0 as well, so they show that the track is judged
    // before the duration. 0.09 and 3600.5 lie just outside the limits that the test above accepts
    // at 0.1 and 3600. The last row starts in range, but 86399 plus 2 ends at 86401, past 86400.
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } rows[] {
        {{{"name", "X"}, {"track", "t1"}, {"duration", 0}}, "Placeholders go on video or audio tracks."},
        {{{"name", "X"}, {"track", "v1"}, {"duration", 0}},
         "Held (v1) is locked. Unlock it with track_set first."},
        {{{"name", "X"}, {"track", "v9"}},
         "No track v9. Tracks: v1 Held, v2 Video 1, a1 Audio 1, t1 Titles."},
        {{{"name", "X"}, {"duration", 0.09}}, "duration must be 0.1 to 3600 seconds."},
        {{{"name", "X"}, {"duration", 3600.5}}, "duration must be 0.1 to 3600 seconds."},
        {{{"name", "X"}, {"duration", "long"}}, "duration must be a number."},
        {{{"name", "X"}, {"duration", 2}, {"at", "soon"}},
         "at must be seconds (4.5), m:ss.ss, \"end\" or \"playhead\", not \"soon\"."},
        {{{"name", "X"}, {"duration", 2}, {"at", 1e12}}, "at must be 86400 or earlier."},
        {{{"duration", 2}, {"at", 1}}, "name is required."},
        {{{"name", "X"}, {"duration", 2}, {"at", 86399}}, "The clip's end must be 86400 or earlier."},
    };
    for (const auto &row : rows) {
        open(project);
        expectRefused(QStringLiteral("placeholder_add"), row.arguments, row.message);
    }
    // With no track named, an audio track does not stand in for a video track that is locked.
    open(withMedia({make::locked(video({})), audio()}));
    expectRefused(QStringLiteral("placeholder_add"), {{"name", "X"}},
                  QStringLiteral("Add a video track first."));
}

// A 5-second slot "Pour", noted, between a 2-second clip before it and one after it.
Project slotBetween(bool magnetic, Clip slot = make::placeholder(2, 5, QStringLiteral("Pour")))
{
    // The note goes on whatever clip is passed in, so the tests can check that it outlives a
    // replacement.
    slot.placeholderNote = QStringLiteral("close-up");
    Track track = video({make::clip(kTen.id, 0, 2), slot, make::clip(kTen.id, 7, 2)});
    return withMedia({magnetic ? make::magnetic(track) : track, audio()});
}

TEST_F(SlotTools, aFileFillsTheSlotFromItsStartForAtMostItsLength)
{
    // Expected when the file falls short and no fill was asked for. The first time is the file's
    // own length and the second is the slot's.
    const QString shorter = QStringLiteral(
        "The file is shorter than the clip was (%1 vs %2); the clip now has the file's length. Pass --fill "
        "to keep the rest as a placeholder.");
    struct Row
    {
        const char *asset;
        bool fill;
        double slot;
        double length;
        double filler; // 0: none
        QString note;
    };
    // A 3-second file in a 5-second slot gives 3, and with fill a filler of 2. A photo takes the
    // slot's length up to 60, so 70 becomes 60. The 0.05-second file is stretched to 0.1, leaving
    // 4.9 to fill, while its note still says 0:00.05. The 4.95-second file gets neither filler nor
    // note when fill is asked for, because the 0.05 left over is below the shortest clip.
    const Row rows[] {
        {"three", false, 5, 3, 0, shorter.arg("0:03.00", "0:05.00")},
        {"three", true, 5, 3, 2, {}},
        {"ten", false, 5, 5, 0, {}},
        {"still", false, 5, 5, 0, {}},
        {"still", false, 70, 60, 0, shorter.arg("1:00.00", "1:10.00")},
        {"blink", false, 5, 0.1, 0, shorter.arg("0:00.05", "0:05.00")},
        {"blink", true, 5, 0.1, 4.9, {}},
        {"nearly", true, 5, 4.95, 0, {}},
        {"nearly", false, 5, 4.95, 0, shorter.arg("0:04.95", "0:05.00")},
    };
    // The same rows run on both kinds of track, since a magnetic one closes the gap a shorter file
    // leaves and a free one keeps it.
    for (const bool magnetic : {true, false}) {
        for (const Row &row : rows) {
            const std::string label = std::string(row.asset) + (row.fill ? " filling " : " into ")
                + std::to_string(row.slot) + (magnetic ? " magnetic" : " free");
            open(slotBetween(magnetic, make::placeholder(2, row.slot, QStringLiteral("Pour"))));
            // Copied before the call, because the replacement changes the project it is read from.
            const Clip before = clipAt(0, 1);
            // Read back from the opened project, so the check below measures how far the last clip
            // moved and does not depend on where it was laid.
            const double later = clipAt(0, 2).timelineStart;
            const ToolResult result = call(QStringLiteral("clip_replace"),
                                           {{"clip", "v1:2"}, {"asset", row.asset}, {"fill", row.fill}});
            ASSERT_FALSE(result.isError) << result.text.toStdString();
            const Clip &slot = clipAt(0, 1);
            // Filling keeps the slot's identity, start and note; the content and the length are
            // what change.
            EXPECT_EQ(slot.id, before.id) << label;
            EXPECT_EQ(slot.timelineStart, 2) << label;
            EXPECT_EQ(slot.placeholderNote, QStringLiteral("close-up")) << label;
            EXPECT_FALSE(slot.isPlaceholder()) << label;
            EXPECT_EQ(state.project().assets.value(slot.assetID).displayName, QString::fromLatin1(row.asset));
            EXPECT_EQ(slot.sourceStart, 0) << label;
            EXPECT_NEAR(slot.length(), row.length, 1e-9) << label;
            // The reply names a filler only where one was made, so the expected object gains that
            // key under the same condition.
            JSONValue::Object value {{QStringLiteral("clip"), Toolbox::clipJSON(state, slot, trackAt(0))}};
            if (row.filler > 0) {
                // The filler takes over the slot's name and begins where the filled part ends.
                const Clip &filler = clipAt(0, 2);
                EXPECT_EQ(filler.placeholderName, QStringLiteral("Pour")) << label;
                EXPECT_NEAR(filler.timelineStart, slot.end(), 1e-9) << label;
                EXPECT_NEAR(filler.length(), row.filler, 1e-9) << label;
                value.insert(QStringLiteral("filler"), Toolbox::clipJSON(state, filler, trackAt(0)));
            }
            // A magnetic track pulls the last clip forward by what the slot lost: 5 down to 3
            // moves it by 2. A filler takes up that room, so nothing moves, and on a free track
            // nothing moves either.
            const double shift = magnetic && row.filler == 0 ? row.slot - row.length : 0;
            EXPECT_NEAR(trackAt(0).clips.last().timelineStart, later - shift, 1e-9) << label;
            const QString view = JSONValue(value).pretty();
            EXPECT_EQ(result.text, row.note.isEmpty() ? view : row.note + QLatin1Char('\n') + view) << label;
            EXPECT_EQ(steps(), QStringList {"Replace Placeholder"}) << label;
        }
    }
}

TEST_F(SlotTools, aMediaClipIsReplacedAsAClipAndItsFillerIsAPlaceholder)
{
    // Starts at 2 and shows seconds 4 to 9 of its file, so it is as long as the slot it stands in
    // for.
    Clip media = make::sourceClip(kTen.id, 2, 4, 9);
    media.volume = 0.5f;
    media.transform.scale = 1.5;
    open(slotBetween(true, media));
    const ToolResult result
        = call(QStringLiteral("clip_replace"), {{"clip", "v1:2"}, {"asset", "three"}, {"fill", "yes"}});
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    const Clip &replaced = clipAt(0, 1);
    // The new file plays from its own start, not from the old window's 4. The volume stays, but
    // the scale of 1.5 falls back to the default transform.
    EXPECT_EQ(replaced.assetID, kThree.id);
    EXPECT_EQ(replaced.sourceStart, 0);
    EXPECT_EQ(replaced.sourceEnd, 3);
    EXPECT_EQ(replaced.volume, 0.5f);
    EXPECT_EQ(replaced.transform, ClipTransform {});
    // A media clip has no slot name to hand on, so its filler gets the plain one.
    EXPECT_EQ(clipAt(0, 2).placeholderName, QStringLiteral("Placeholder"));
    EXPECT_EQ(steps(), QStringList {"Replace Clip"});
}

TEST_F(SlotTools, aClipFromTheTimelineLeavesItsSpotAndBringsItsWindow)
{
    struct Row
    {
        bool fill;
        // Where the last clip ends up. The source leaves and the slot moves from 2 to 0; it now
        // lasts 2 seconds, so the last clip follows at 2, or at 5 behind a 3-second filler.
        double later;
        bool filler;
    };
    for (const Row row : {Row {false, 2, false}, Row {true, 5, true}}) {
        Clip source = make::sourceClip(kTen.id, 0, 1, 3);
        source.volume = 0.5f;
        source.transform.scale = 1.2;
        Project project = slotBetween(true);
        // Two seconds long like the clip it replaces, so the rest of the track keeps its layout.
        project.tracks[0].clips[0] = source;
        open(project);
        // Remembered by id, because the slot becomes the first clip once the source has left.
        const QUuid slotID = clipAt(0, 1).id;
        // A given --with wins over a file given beside it.
        const ToolResult result
            = call(QStringLiteral("clip_replace"),
                   {{"clip", "v1:2"}, {"with", "v1:1"}, {"asset", "tone"}, {"fill", row.fill}});
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        EXPECT_EQ(firstLine(result), QStringLiteral("ten left its old spot."));
        const Clip &slot = clipAt(0, 0);
        EXPECT_EQ(slot.id, slotID);
        EXPECT_EQ(slot.timelineStart, 0);
        EXPECT_EQ(slot.assetID, kTen.id);
        // Unlike a file, a clip brings its window, volume and transform along. The note still
        // belongs to the slot.
        EXPECT_EQ(slot.sourceStart, 1);
        EXPECT_EQ(slot.sourceEnd, 3);
        EXPECT_EQ(slot.volume, 0.5f);
        EXPECT_EQ(slot.transform.scale, 1.2);
        EXPECT_EQ(slot.placeholderNote, QStringLiteral("close-up"));
        EXPECT_FALSE(trackAt(0).clip(source.id));
        EXPECT_EQ(trackAt(0).clips.last().timelineStart, row.later);
        const Result<JSONValue> reply
            = JSONValue::parse(result.text.section(QLatin1Char('\n'), 1).toStdString());
        ASSERT_TRUE(reply);
        EXPECT_EQ((*reply)["clip"], Toolbox::clipJSON(state, slot, trackAt(0)));
        EXPECT_EQ((*reply)["filler"].isNull(), !row.filler);
        if (row.filler)
            EXPECT_EQ((*reply)["filler"], Toolbox::clipJSON(state, clipAt(0, 1), trackAt(0)));
        EXPECT_EQ(steps(), QStringList {"Replace Placeholder"});
    }
}

TEST_F(SlotTools, replaceRefusesInItsOrder)
{
    // Clips are named by track and position: v1:1 is Pour, v1:3 is Other, a1:1 is Hum, a1:2 is the
    // tone and t1:1 is Sale.
    const Project project = withMedia(
        {make::magnetic(video({make::placeholder(0, 5, QStringLiteral("Pour")), make::clip(kTen.id, 5, 2),
                               make::placeholder(7, 2, QStringLiteral("Other"))})),
         make::locked(video({make::clip(kTen.id, 0, 2)}, QStringLiteral("Held"))),
         audio({make::placeholder(0, 3, QStringLiteral("Hum")), make::clip(kTone.id, 3, 2)}),
         texts({make::text(0, 2, QStringLiteral("Sale"))})});
    // Rows with two faults fix the order: a text clip is refused before the missing file is
    // noticed, and a bad fill before it too. A locked track stops the call on either side, since
    // the clip given by --with would have to leave its track. The kinds are compared last, once a
    // source is found.
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } rows[] {
        {{{"asset", "ten"}}, "clip is required."},
        {{{"clip", "v2:1"}, {"asset", "ten"}}, "Held (v2) is locked. Unlock it with track_set first."},
        {{{"clip", "t1:1"}, {"fill", true}}, "Text clips carry no file; use text-set."},
        {{{"clip", "v1:1"}, {"fill", "maybe"}}, "fill must be true or false."},
        {{{"clip", "v1:1"}}, "Give an asset name, a path, or --with a clip."},
        {{{"clip", "v1:1"}, {"with", "v2:1"}}, "Held (v2) is locked. Unlock it with track_set first."},
        {{{"clip", "v1:1"}, {"with", "v1:3"}},
         "placeholder \u201COther\u201D carries no file to bring along."},
        {{{"clip", "v1:1"}, {"with", "t1:1"}}, "text \u201CSale\u201D carries no file to bring along."},
        {{{"clip", "v1:2"}, {"with", "v1:2"}}, "A clip cannot replace itself."},
        {{{"clip", "v1:1"}, {"with", "a1:2"}},
         "tone is on a audio track; it cannot replace a clip on Video 1."},
        {{{"clip", "v1:1"}, {"asset", "tone"}}, "tone is audio; it cannot replace a video clip."},
        {{{"clip", "a1:1"}, {"asset", "still"}}, "A photo cannot replace an audio clip."},
        {{{"clip", "v1:1"}, {"asset", "nothing"}},
         "No asset nothing. Assets: blink, nearly, still, ten, three, tone."},
    };
    for (const auto &row : rows) {
        open(project);
        expectRefused(QStringLiteral("clip_replace"), row.arguments, row.message);
    }
}

TEST_F(SlotTools, aFileByPathIsImportedFirstAndStaysWhenRefused)
{
    open(withMedia(
        {video({make::placeholder(0, 5)}), audio({make::placeholder(0, 5, QStringLiteral("Hum"))})}));
    // Counted before the import, so the refused call can be shown to have added exactly one asset.
    const qsizetype known = state.project().assets.size();
    const ToolResult photo = call(QStringLiteral("clip_replace"),
                                  {{"clip", "a1:1"}, {"path", fixtures::media(QStringLiteral("photo.png"))}});
    EXPECT_TRUE(photo.isError);
    EXPECT_EQ(photo.text, QStringLiteral("A photo cannot replace an audio clip."));
    EXPECT_EQ(state.project().assets.size(), known + 1);
    EXPECT_TRUE(trackAt(1).clips.first().isPlaceholder());
    // The refusal does not take the import back: it stays as an undo step, and the slot is still
    // empty.
    EXPECT_EQ(steps(), QStringList {"Import Media"});

    // A path wins over an asset given beside it.
    const ToolResult movie = call(QStringLiteral("clip_replace"),
                                  {{"clip", "a1:1"},
                                   {"path", fixtures::media(QStringLiteral("three-seconds.mp4"))},
                                   {"asset", "tone"},
                                   {"fill", true}});
    ASSERT_FALSE(movie.isError) << movie.text.toStdString();
    // A movie may fill an audio slot where a photo may not. Its 3 seconds leave a filler that
    // keeps the name Hum.
    EXPECT_EQ(state.project().assets.value(clipAt(1, 0).assetID).displayName,
              QStringLiteral("three-seconds"));
    EXPECT_NEAR(clipAt(1, 0).length(), 3, 1e-3);
    EXPECT_EQ(clipAt(1, 1).placeholderName, QStringLiteral("Hum"));
    // The newest step comes first; the older import is the photo's from the refused call.
    EXPECT_EQ(steps(), QStringList({"Replace Placeholder", "Import Media", "Import Media"}));
}

TEST_F(SlotTools, aSlotRemovedOrLockedDuringTheImportIsNotReplaced)
{
    const struct
    {
        // Applied to the track while the import is held up, after the call has been made.
        std::function<void(Track &)> meanwhile;
        // With the first slot gone, v1:1 would now mean Kept, which must not be filled in its
        // place. A lock set in the meantime is respected as well, so the track is judged again
        // after the import.
        QString message;
    } rows[] {
        {[](Track &track) { track.clips.removeFirst(); }, "Could not replace the clip."},
        {[](Track &track) { track.isLocked = true; },
         "Video 1 (v1) is locked. Unlock it with track_set first."},
    };
    for (const auto &row : rows) {
        open(withMedia(
            {video({make::placeholder(0, 5), make::placeholder(5, 5, QStringLiteral("Kept"))}), audio()}));
        // Holds the probe pool so that the import cannot finish. The optional lets the test pick
        // the moment of release.
        std::optional<HeldPool> held(std::in_place, probePool());
        QCoro::Task<ToolResult> replacing
            = start(QStringLiteral("clip_replace"),
                    {{"clip", "v1:1"}, {"path", fixtures::media(QStringLiteral("blink.mp4"))}});
        Project changed = state.project();
        row.meanwhile(changed.tracks[0]);
        // Must come before the release below, or the replacement could be done before the project
        // changes.
        commit(changed);
        held.reset();
        const ToolResult result = fixtures::await(std::move(replacing));
        EXPECT_TRUE(result.isError);
        EXPECT_EQ(result.text, row.message);
        EXPECT_TRUE(clipAt(0, 0).isPlaceholder());
        EXPECT_TRUE(trackAt(0).clips.last().isPlaceholder());
        // The edit went in first and the import after it, and no replacement step follows.
        EXPECT_EQ(steps(), QStringList({"Import Media", "Edit"}));
    }
}

} // namespace

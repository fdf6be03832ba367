// Slip, split, trim, move, remove, set and duplicate over a real editor state: where clips end up
// on free and magnetic tracks, the sentence of each refusal with the project left as it was, and
// the one step each edit leaves under its name.
#include "ToolMedia.h"
#include "ToolTest.h"
#include "media/Preview.h"

namespace {

using ClipEditTools = ToolTest;

Project withMedia(QList<Track> tracks)
{
    return make::project(std::move(tracks), {kMovie, kPhoto, kTone});
}

Track video(ClipList clips = {}, const QString &name = QStringLiteral("Video 1"))
{
    return make::track(TrackKind::video, name, std::move(clips));
}

// A, B and C of the movie, packed: 0–3, 3–5 and 5–9, B playing 2–4 of the file.
Track packed()
{
    return make::magnetic(video({make::sourceClip(kMovie.id, 0, 0, 3), make::sourceClip(kMovie.id, 0, 2, 4),
                                 make::sourceClip(kMovie.id, 0, 1, 5)}));
}

QString firstLine(const ToolResult &result)
{
    return result.text.section(QLatin1Char('\n'), 0, 0);
}

TEST_F(ClipEditTools, slipMovesTheWindowWithinTheFileOrLeavesNoStep)
{
    struct Row
    {
        Clip clip;
        JSONValue::Object arguments;
        QString line;
        bool stepped;
    };
    const Clip window = make::sourceClip(kMovie.id, 1, 2, 5);
    const Row rows[] {
        {window, {{"by", -100}}, "Plays 0:00.00 \u2013 0:03.00 of the file.", true},
        {window, {{"to", 9}}, "Plays 0:07.00 \u2013 0:10.00 of the file.", true},
        {window, {{"to", 9}, {"by", -1}}, "Plays 0:07.00 \u2013 0:10.00 of the file.", true},
        {window, {{"by", 1e308}}, "Plays 0:07.00 \u2013 0:10.00 of the file.", true},
        {window, {{"to", "2.0004"}}, "Plays 0:02.00 \u2013 0:05.00 of the file.", false},
        {make::sourceClip(kPhoto.id, 1, 0, 3),
         {{"to", 100}},
         "Plays 0:57.00 \u2013 1:00.00 of the file.",
         true},
        {make::sourceClip(1, 2, 5), {{"by", 1}}, "Plays 0:02.00 \u2013 0:05.00 of the file.", false},
        {make::sourceClip(1, 2, 5), {{"by", -1}}, "Plays 0:01.00 \u2013 0:04.00 of the file.", true},
    };
    for (const Row &row : rows) {
        open(withMedia({video({row.clip})}), true);
        preview(state).seek(3);
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("clip"), QStringLiteral("v1:1"));
        const ToolResult result = call(QStringLiteral("clip_slip"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        EXPECT_EQ(firstLine(result), row.line);
        EXPECT_EQ(result.text.section(QLatin1Char('\n'), 1),
                  Toolbox::clipJSON(state, clipAt(0, 0), trackAt(0)).pretty());
        EXPECT_EQ(clipAt(0, 0).timelineStart, 1);
        EXPECT_NEAR(clipAt(0, 0).length(), 3, 1e-9);
        EXPECT_EQ(steps(), row.stepped ? QStringList {"Edit Range"} : QStringList {})
            << row.line.toStdString();
        preview(state).tick();
        EXPECT_EQ(preview(state).currentTime(), row.stepped ? 1 : 3) << row.line.toStdString();
    }
}

TEST_F(ClipEditTools, slipRefusesWhatHasNoFileToSlide)
{
    open(withMedia({make::locked(video({make::sourceClip(kMovie.id, 0, 0, 2)}, QStringLiteral("Held"))),
                    video({make::placeholder(0, 2), make::text(2, 2, QStringLiteral("Sale")),
                           make::sourceClip(kMovie.id, 4, 0, 2)})}));
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } rows[] {
        {{}, "clip is required."},
        {{{"clip", "v1:1"}, {"to", 1}}, "Held (v1) is locked. Unlock it with track_set first."},
        {{{"clip", "v2:1"}, {"to", 1}}, "Only clips with a file have a range to slide."},
        {{{"clip", "v2:2"}, {"to", 1}}, "Only clips with a file have a range to slide."},
        {{{"clip", "v2:3"}}, "Give --to (a source time) or --by (a shift)."},
        {{{"clip", "v2:3"}, {"to", "soon"}}, "to must be a number."},
        {{{"clip", "v2:3"}, {"by", "inf"}}, "by must be a number."},
    };
    for (const auto &row : rows)
        expectRefused(QStringLiteral("clip_slip"), row.arguments, row.message);
}

TEST_F(ClipEditTools, splitKeepsTheIdOnTheLeftAndShiftsLaterReferences)
{
    open(withMedia({packed()}));
    const QUuid second = clipAt(0, 1).id;
    const QUuid third = clipAt(0, 2).id;
    const ToolResult result = call(QStringLiteral("clip_split"), {{"clip", "v1:2"}, {"at", "0:04"}});
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    ASSERT_EQ(trackAt(0).clips.size(), 4);
    EXPECT_EQ(clipAt(0, 1).id, second);
    EXPECT_EQ(clipAt(0, 1).end(), 4);
    EXPECT_EQ(clipAt(0, 2).timelineStart, 4);
    EXPECT_EQ(clipAt(0, 2).sourceStart, 3);
    EXPECT_EQ(clipAt(0, 3).id, third);
    EXPECT_EQ(clipAt(0, 3).timelineStart, 5);
    const JSONValue expected = JSONValue::object({
        {QStringLiteral("left"), Toolbox::clipJSON(state, clipAt(0, 1), trackAt(0))},
        {QStringLiteral("right"), Toolbox::clipJSON(state, clipAt(0, 2), trackAt(0))},
    });
    EXPECT_EQ(result.text, expected.pretty());
    EXPECT_EQ(steps(), QStringList {"Split Clip"});

    open(withMedia({video({make::sourceClip(kMovie.id, 0, 0, 5)})}));
    EXPECT_FALSE(call(QStringLiteral("clip_split"), {{"clip", "v1:1"}, {"at", 0.1}}).isError);
    EXPECT_EQ(clipAt(0, 1).timelineStart, 0.1);
}

TEST_F(ClipEditTools, splitRefusesACutWithoutRoomOnEachSide)
{
    open(withMedia({video({make::sourceClip(kMovie.id, 4.5, 0, 4.5)}),
                    make::locked(video({make::clip(0, 2)}, QStringLiteral("Held")))}));
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } rows[] {
        {{{"at", 5}}, "clip is required."},
        {{{"clip", "v2:1"}, {"at", 1}}, "Held (v2) is locked. Unlock it with track_set first."},
        {{{"clip", "v1:1"}}, "at is required."},
        {{{"clip", "v1:1"}, {"at", 4.5625}},
         "0:04.56 is not inside the clip (0:04.50\u20130:09.00) with 0.1 s to spare on each side."},
        {{{"clip", "v1:1"}, {"at", 8.96}},
         "0:08.96 is not inside the clip (0:04.50\u20130:09.00) with 0.1 s to spare on each side."},
        {{{"clip", "v1:1"}, {"at", 1e300}}, "at must be 86400 or earlier."},
    };
    for (const auto &row : rows)
        expectRefused(QStringLiteral("clip_split"), row.arguments, row.message);
}

TEST_F(ClipEditTools, trimMovesEdgesOnAFreeTrack)
{
    struct Row
    {
        JSONValue::Object arguments;
        double start, in, out;
    };
    const Row rows[] {
        {{{"start", 2}}, 2, 3, 6},
        {{{"end", "4"}}, 1, 2, 5},
        {{{"in", 0}}, 1, 0, 6},
        {{{"out", 10.0004}}, 1, 2, 10},
        {{{"in", 5.5}, {"out", 6}}, 1, 5.5, 6},
        {{{"start", 2}, {"in", 2.5}}, 2, 2.5, 6},
    };
    for (const Row &row : rows) {
        open(withMedia({video({make::sourceClip(kMovie.id, 1, 2, 6)})}));
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("clip"), QStringLiteral("v1:1"));
        const ToolResult result = call(QStringLiteral("clip_trim"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        const Clip &clip = clipAt(0, 0);
        EXPECT_EQ(clip.timelineStart, row.start);
        EXPECT_EQ(clip.sourceStart, row.in);
        EXPECT_EQ(clip.sourceEnd, row.out);
        EXPECT_EQ(result.text, Toolbox::clipJSON(state, clip, trackAt(0)).pretty());
        EXPECT_EQ(steps(), QStringList {"Trim Clip"});
    }
}

TEST_F(ClipEditTools, trimRefusesInTheOrderOfItsChecks)
{
    const Clip clip = make::sourceClip(kMovie.id, 1, 2, 6);
    const struct
    {
        Track track;
        JSONValue::Object arguments;
        QString message;
    } rows[] {
        {video({clip}), {}, "Give start, end, in or out."},
        {video({clip}), {{"in", "x"}, {"out", 1}}, "in must be a number."},
        {video({clip}),
         {{"out", 12}},
         "The source only runs 0\u20130:10.00; asked for 0:02.00\u20130:12.00."},
        {video({clip}), {{"in", -1}}, "The source only runs 0\u20130:10.00; asked for 0:00.00\u20130:06.00."},
        {video({clip}), {{"end", 1e300}}, "end must be 86400 or earlier."},
        {video({clip}), {{"in", 5.95}, {"out", 6}}, "The clip would be shorter than 0.1 s."},
        {video({clip}), {{"start", -1}}, "The clip cannot start before 0."},
        {video({clip}), {{"start", 1e12}, {"in", 2}}, "start must be 86400 or earlier."},
        {video({clip}), {{"start", 86399}, {"in", 2}}, "end must be 86400 or earlier."},
        {video({make::clip(0, 0.5), clip, make::clip(8, 1)}),
         {{"start", 0.4}},
         "That would overlap a neighbor; this clip can span 0:00.50\u20130:08.00."},
        {video({make::clip(0, 0.5), clip}),
         {{"start", 0.4}},
         "That would overlap a neighbor; this clip can span 0:00.50\u2013the end."},
        {video({clip, make::clip(6, 1)}),
         {{"end", 6.5}},
         "That would overlap a neighbor; this clip can span 0:00.00\u20130:06.00."},
        {make::locked(video({clip})),
         {{"start", 2}},
         "Video 1 (v1) is locked. Unlock it with track_set first."},
    };
    for (const auto &row : rows) {
        open(withMedia({row.track}));
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("clip"), Toolbox::shortID(clip.id));
        expectRefused(QStringLiteral("clip_trim"), arguments, row.message);
    }
}

TEST_F(ClipEditTools, trimRipplesAMagneticTrack)
{
    open(withMedia({packed()}));
    ToolResult result = call(QStringLiteral("clip_trim"), {{"clip", "v1:2"}, {"end", 4}});
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    EXPECT_EQ(clipAt(0, 2).timelineStart, 4);
    EXPECT_FALSE(result.text.startsWith(QStringLiteral("Magnetic")));

    open(withMedia({packed()}));
    result = call(QStringLiteral("clip_trim"), {{"clip", "v1:2"}, {"start", 3.5}});
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    EXPECT_EQ(clipAt(0, 1).timelineStart, 3);
    EXPECT_EQ(clipAt(0, 1).sourceStart, 2.5);
    EXPECT_EQ(clipAt(0, 2).timelineStart, 4.5);
    EXPECT_EQ(firstLine(result),
              QStringLiteral("Magnetic track: the clip stays packed against its neighbors; its head was "
                             "trimmed by 0:00.50."));
    EXPECT_EQ(steps(), QStringList {"Trim Clip"});

    open(withMedia({make::magnetic(video({make::placeholder(0, 2), make::sourceClip(kPhoto.id, 0, 0, 2)}))}));
    EXPECT_FALSE(call(QStringLiteral("clip_trim"), {{"clip", "v1:1"}, {"out", 3600}}).isError);
    EXPECT_EQ(call(QStringLiteral("clip_trim"), {{"clip", "v1:2"}, {"out", 61}}).text,
              QStringLiteral("The source only runs 0\u20131:00.00; asked for 0:00.00\u20131:01.00."));
}

TEST_F(ClipEditTools, moveReordersAMagneticTrackAndFindsRoomOnAFreeOne)
{
    struct Row
    {
        Track track;
        QString clip;
        JSONValue to;
        QList<double> starts;
        QString note;
    };
    const Row rows[] {
        {packed(), "v1:1", 4.5, {0, 2, 5}, "Placed at 0:02.00, the nearest spot to 0:04.50 that fits.\n"},
        {packed(), "v1:3", 0, {0, 4, 7}, ""},
        {video({make::clip(0, 2), make::clip(5, 3)}),
         "v1:1",
         6,
         {5, 8},
         "Placed at 0:08.00, the nearest spot to 0:06.00 that fits.\n"},
        {video({make::clip(0, 2), make::clip(5, 3)}), "v1:1", "0:10", {5, 10}, ""},
        {video({make::clip(0, 2), make::clip(5, 3)}),
         "v1:2",
         1,
         {0, 2},
         "Placed at 0:02.00, the nearest spot to 0:01.00 that fits.\n"},
    };
    for (const Row &row : rows) {
        open(withMedia({row.track}));
        const QUuid moved = state.project().tracks.at(0).clips.at(row.clip.back().digitValue() - 1).id;
        const ToolResult result
            = call(QStringLiteral("clip_move"), {{"clip", row.clip}, {"to", row.to}, {"track", "v1"}});
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        QList<double> starts;
        for (const Clip &clip : trackAt(0).clips)
            starts << clip.timelineStart;
        EXPECT_EQ(starts, row.starts) << row.note.toStdString();
        const Clip &landed = *trackAt(0).clip(moved);
        EXPECT_EQ(result.text, row.note + Toolbox::clipJSON(state, landed, trackAt(0)).pretty());
        EXPECT_EQ(steps(), QStringList {"Move Clip"});
    }
}

Project acrossTracks()
{
    return withMedia({
        make::subtitles(QStringLiteral("Subtitles"), {make::bar(0, 1, QStringLiteral("one"))}),
        make::track(TrackKind::text, QStringLiteral("Titles"), {make::text(0, 2, QStringLiteral("Sale"))}),
        make::locked(video({}, QStringLiteral("Held"))),
        make::magnetic(
            video({make::clip(kMovie.id, 0, 2), make::clip(kPhoto.id, 0, 2), make::placeholder(0, 2)})),
        video({}, QStringLiteral("Video 3")),
        make::track(TrackKind::audio, QStringLiteral("Audio 1"), {make::clip(kTone.id, 0, 2)}),
    });
}

TEST_F(ClipEditTools, moveToAnotherTrackChecksKindsInOrder)
{
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } rows[] {
        {{{"clip", "v2:1"}, {"to", 0}, {"track", "v1"}},
         "Held (v1) is locked. Unlock it with track_set first."},
        {{{"clip", "v2:1"}, {"to", 0}, {"track", "s1"}}, "Subtitles holds subtitle bars, not clips."},
        {{{"clip", "v2:1"}, {"to", 0}, {"track", "t1"}},
         "Text clips live on text tracks and media clips on video or audio tracks."},
        {{{"clip", "t1:1"}, {"to", 0}, {"track", "v3"}},
         "Text clips live on text tracks and media clips on video or audio tracks."},
        {{{"clip", "v2:3"}, {"to", 0}, {"track", "a1"}}, "A placeholder stays on its kind of track."},
        {{{"clip", "v2:2"}, {"to", 0}, {"track", "a1"}}, "A photo cannot go on an audio track."},
        {{{"clip", "a1:1"}, {"to", 0}, {"track", "v3"}}, "tone is audio; it cannot go on a video track."},
        {{{"clip", "v2:1"}, {"track", "v3"}}, "to is required."},
        {{{"clip", "v2:1"}, {"to", -1}}, "to must be 0 or later."},
        {{{"clip", "v2:1"}, {"to", 1e300}}, "to must be 86400 or earlier."},
        {{{"clip", "v2:1"}, {"to", 86399}, {"track", "v3"}}, "The clip's end must be 86400 or earlier."},
    };
    for (const auto &row : rows) {
        open(acrossTracks());
        expectRefused(QStringLiteral("clip_move"), row.arguments, row.message);
    }

    for (const QString &clip : {QStringLiteral("v2:1"), QStringLiteral("v2:3")}) {
        open(acrossTracks());
        const QString destination
            = clip == QStringLiteral("v2:1") ? QStringLiteral("a1") : QStringLiteral("v3");
        const ToolResult moved
            = call(QStringLiteral("clip_move"), {{"clip", clip}, {"to", 4}, {"track", destination}});
        ASSERT_FALSE(moved.isError) << moved.text.toStdString();
        EXPECT_EQ(trackAt(3).clips.size(), 2);
        EXPECT_EQ(trackAt(3).clips.last().end(), 4) << "the later clips close the gap";
        EXPECT_EQ(steps(), QStringList {"Move Clip"});
    }
}

TEST_F(ClipEditTools, removeDescribesTheClipAndSaysWhenTheGapClosed)
{
    TextOverlay blank;
    blank.text = QStringLiteral("  \n\t");
    const struct
    {
        Track track;
        QString line;
        QList<double> starts;
    } rows[] {
        {packed(), "Removed ten. Later clips closed the gap.", {0, 3}},
        {video({make::clip(kMovie.id, 0, 2), make::clip(kMovie.id, 2, 2), make::clip(kMovie.id, 4, 2)}),
         "Removed ten.",
         {0, 4}},
        {make::magnetic(video({make::clip(0, 1), make::placeholder(1, 1, QStringLiteral("Hook"))})),
         "Removed placeholder \u201CHook\u201D. Later clips closed the gap.",
         {0}},
        {make::track(TrackKind::text, QStringLiteral("Titles"),
                     {make::clip(0, 1), make::text(1, 1, QStringLiteral("\nSale"))}),
         "Removed text \u201CSale\u201D.",
         {0}},
        {make::track(TrackKind::text, QStringLiteral("Titles"), {make::clip(0, 1), make::text(1, 1, blank)}),
         "Removed text \u201CText\u201D.",
         {0}},
        {video({make::clip(0, 1), make::clip(1, 1)}), "Removed clip.", {0}},
    };
    for (const auto &row : rows) {
        open(withMedia({row.track}));
        state.select(clipAt(0, 1).id);
        const ToolResult result
            = call(QStringLiteral("clip_remove"), {{"clip", Toolbox::shortID(clipAt(0, 1).id)}});
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        EXPECT_EQ(firstLine(result), row.line);
        QList<double> starts;
        for (const Clip &clip : trackAt(0).clips)
            starts << clip.timelineStart;
        EXPECT_EQ(starts, row.starts) << row.line.toStdString();
        EXPECT_EQ(result.text.section(QLatin1Char('\n'), 1),
                  Toolbox::trackJSON(state, trackAt(0), Toolbox::Contents::listed).pretty());
        EXPECT_FALSE(state.selection().has_value());
        EXPECT_EQ(steps(), QStringList {"Delete"});
    }
    open(withMedia({make::locked(packed())}));
    expectRefused(QStringLiteral("clip_remove"), {{"clip", "v1:1"}},
                  QStringLiteral("Video 1 (v1) is locked. Unlock it with track_set first."));
}

TEST_F(ClipEditTools, setClampsWhatItStores)
{
    struct Row
    {
        JSONValue::Object arguments;
        float volume;
        ClipTransform transform;
    };
    const auto framing = [](auto field, double value) {
        ClipTransform transform;
        transform.*field = value;
        return transform;
    };
    const Row rows[] {
        {{{"volume", 2}}, 1.5F, {}},
        {{{"volume", -1}}, 0, {}},
        {{{"volume", 1e300}}, 1.5F, {}},
        {{{"scale", 0}}, 1, framing(&ClipTransform::scale, 0.05)},
        {{{"scale", "10"}}, 1, framing(&ClipTransform::scale, 8)},
        {{{"cropLeft", 0.6}}, 1, framing(&ClipTransform::cropLeft, 0.45)},
        {{{"cropLeft", -0.2}}, 1, {}},
        {{{"offsetX", 3}}, 1, framing(&ClipTransform::offsetX, 3)},
    };
    for (const Row &row : rows) {
        open(withMedia({video({make::clip(kMovie.id, 0, 2)})}));
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("clip"), QStringLiteral("v1:1"));
        const ToolResult result = call(QStringLiteral("clip_set"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        EXPECT_EQ(clipAt(0, 0).volume, row.volume);
        EXPECT_TRUE(clipAt(0, 0).transform == row.transform) << result.text.toStdString();
        EXPECT_EQ(result.text, Toolbox::clipJSON(state, clipAt(0, 0), trackAt(0)).pretty());
        const bool changed = row.volume != 1 || !row.transform.isIdentity();
        EXPECT_EQ(steps(), changed ? QStringList {"Adjust Clip"} : QStringList {});
    }
}

// No edit takes a clip past the longest timeline, a day: not the clip itself, and not the clips a
// magnetic track pushes on when a clip arrives or grows.
TEST_F(ClipEditTools, noEditTakesAClipPastADay)
{
    // A magnetic track full to 86399 s, a free track with a clip to bring over, and texts.
    const Project project = withMedia(
        {make::magnetic(video({make::sourceClip(kMovie.id, 0, 0, 2), make::placeholder(2, 86397)})),
         video({make::clip(kMovie.id, 0, 2)}, QStringLiteral("Video 2")),
         make::magnetic(make::track(
             TrackKind::text, QStringLiteral("Titles"),
             {make::text(0, 2, QStringLiteral("Sale")), make::text(2, 86397, QStringLiteral("End"))})),
         make::track(TrackKind::text, QStringLiteral("Notes"))});
    const QString pushed = QStringLiteral("The track's end must be 86400 or earlier.");
    const struct
    {
        const char *tool;
        JSONValue::Object arguments;
        QString message;
    } rows[] {
        {"placeholder_add", {{"name", "X"}, {"track", "v1"}, {"at", 0}, {"duration", 2}}, pushed},
        {"clip_add", {{"track", "v1"}, {"asset", "ten"}, {"at", 0}, {"duration", 2}}, pushed},
        {"clip_move", {{"clip", "v2:1"}, {"to", 0}, {"track", "v1"}}, pushed},
        {"clip_trim", {{"clip", "v1:1"}, {"out", 4}}, pushed},
        {"text_add",
         {{"text", "Late"}, {"track", "t2"}, {"at", 86399}, {"duration", 3}},
         "The clip's end must be 86400 or earlier."},
        {"text_add", {{"text", "Early"}, {"track", "t1"}, {"at", 0}, {"duration", 2}}, pushed},
        {"text_set", {{"clip", "t1:1"}, {"duration", 5}}, pushed},
    };
    for (const auto &row : rows) {
        open(project);
        expectRefused(QString::fromLatin1(row.tool), row.arguments, row.message);
    }
    open(project);
    EXPECT_FALSE(call(QStringLiteral("text_set"), {{"clip", "t1:1"}, {"duration", 3}}).isError);
    EXPECT_EQ(trackAt(2).end(), 86400);
}

TEST_F(ClipEditTools, setRenamesFirstAndKeepsTheRenameWhenTheRestIsRefused)
{
    const Project project
        = withMedia({video({make::placeholder(0, 2), make::clip(kMovie.id, 2, 2),
                            make::text(4, 2, QStringLiteral("Sale"))}),
                     make::track(TrackKind::audio, QStringLiteral("Audio 1"), {make::clip(kTone.id, 0, 2)})});
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } refusals[] {
        {{{"clip", "v1:3"}}, "Use text-set for text clips."},
        {{{"clip", "v1:2"}, {"name", "Intro"}}, "Only placeholders can be renamed."},
        {{{"clip", "a1:1"}, {"scale", 2}}, "Scale, offset and crop apply to clips on video tracks."},
        {{{"clip", "v1:2"}, {"cropTop", "lots"}}, "cropTop must be a number."},
    };
    for (const auto &row : refusals) {
        open(project);
        expectRefused(QStringLiteral("clip_set"), row.arguments, row.message);
    }

    open(project);
    EXPECT_FALSE(call(QStringLiteral("clip_set"), {{"clip", "a1:1"}, {"volume", 0.5}}).isError);
    EXPECT_EQ(trackAt(1).clips.at(0).volume, 0.5F);
    open(project);
    ToolResult result
        = call(QStringLiteral("clip_set"), {{"clip", "v1:1"}, {"name", " Hook\t"}, {"volume", 0.5}});
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    EXPECT_EQ(Toolbox::clipJSON(state, clipAt(0, 0), trackAt(0))["placeholder"], JSONValue("Hook"));
    EXPECT_EQ(steps(), QStringList({"Adjust Clip", "Rename Placeholder"}));
    open(project);
    expectRefused(QStringLiteral("clip_set"), {{"clip", "v1:1"}, {"name", "Hook"}, {"scale", "big"}},
                  QStringLiteral("scale must be a number."));
    open(withMedia({make::track(TrackKind::audio, QStringLiteral("Audio 1"), {make::placeholder(0, 2)})}));
    result = call(QStringLiteral("clip_set"), {{"clip", "a1:1"}, {"name", "Hook"}, {"scale", 2}});
    EXPECT_EQ(result.text, QStringLiteral("Scale, offset and crop apply to clips on video tracks."));
    EXPECT_EQ(clipAt(0, 0).placeholderName, QStringLiteral("Hook"));
    EXPECT_EQ(steps(), QStringList {"Rename Placeholder"});
}

TEST_F(ClipEditTools, duplicateCopiesAClipOrABarAsTheMenuDoes)
{
    open(withMedia({video({make::clip(kMovie.id, 0, 2)}, QStringLiteral("Sky"))}));
    ToolResult result = call(QStringLiteral("clip_duplicate"), {{"clip", "sky:1"}});
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    ASSERT_EQ(trackAt(0).clips.size(), 2);
    EXPECT_EQ(clipAt(0, 1).timelineStart, 2);
    EXPECT_EQ(state.selection(), clipAt(0, 1).id);
    EXPECT_EQ(result.text, Toolbox::clipJSON(state, clipAt(0, 1), trackAt(0)).pretty());
    EXPECT_EQ(steps(), QStringList {"Duplicate"});

    struct Row
    {
        double nextStart;
        QString message;
        qsizetype bars;
    };
    const Row rows[] {{3.2, "No room after this bar to duplicate it.", 2}, {3.5, "", 3}};
    for (const Row &row : rows) {
        open(withMedia({make::subtitles(
            QStringLiteral("Subtitles"),
            {make::bar(2, 3, QStringLiteral("one")), make::bar(row.nextStart, 5, QStringLiteral("two"))})}));
        const QUuid first = dataAt(0).bars.at(0).id;
        result = call(QStringLiteral("clip_duplicate"), {{"clip", "s1:1"}});
        EXPECT_EQ(result.isError, !row.message.isEmpty());
        EXPECT_FALSE(state.errorMessage().has_value());
        ASSERT_EQ(dataAt(0).bars.size(), row.bars);
        if (result.isError) {
            EXPECT_EQ(result.text, row.message);
            EXPECT_EQ(state.selectedCaption(), first);
            EXPECT_FALSE(undo().canUndo());
            continue;
        }
        const CaptionBar &copy = dataAt(0).bars.at(1);
        EXPECT_EQ(copy.start, 3);
        EXPECT_EQ(copy.end, 3.5);
        EXPECT_EQ(state.selectedCaption(), copy.id);
        EXPECT_EQ(result.text, Toolbox::barJSON(state, copy, trackAt(0), false).pretty());
        EXPECT_EQ(steps(), QStringList {"Duplicate Bar"});
    }
}

} // namespace

// The track tools and the canvas ratio over a real editor state: where new tracks go, which steps
// each tool leaves in the editor's history under which names, and where a refusal stops.
#include "app/Session.h"
#include "cli/Toolbox.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"

#include <QStringList>

namespace {

// Calls the track and ratio tools by name with JSON arguments and checks three things against each
// other: the reply's text, the project's tracks and the undo steps. A call is awaited to its end,
// so the checks after it see a settled state. Where a table checks steps for each row, every row
// opens its own project, because steps would otherwise add up. The refusal table of track_add and
// the ratio table share one project instead: the first must leave it untouched, and the second
// builds each row on the one before.
struct TrackTools : EditorTestOf<Session>
{
    const Toolbox toolbox = Toolbox(state);

    // Waits for the tool's task and hands back its reply. The last argument of the toolbox call
    // stays empty, since none of the tools called here is given a path.
    ToolResult call(const QString &name, JSONValue::Object arguments)
    {
        return fixtures::await(toolbox.call(name, JSONValue(std::move(arguments)), std::nullopt));
    }

    // Joins the names in the order of the project's list, so one string comparison checks count,
    // order and naming together.
    QString names() const
    {
        QStringList list;
        for (const Track &track : state.project().tracks)
            list << track.name;
        return list.join(QLatin1Char(','));
    }
};

Project videoAndAudio()
{
    // The video track is magnetic and the audio track is not. The tests reach them as v1 and a1,
    // and as indexes 0 and 1.
    return make::project({make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 1"))),
                          make::track(TrackKind::audio, QStringLiteral("Audio 1"))});
}

Project underAText()
{
    Project project = videoAndAudio();
    // Puts a text track ahead of Video 1, which changes where a new video track lands.
    project.tracks.prepend(make::track(TrackKind::text, QStringLiteral("Text 1")));
    return project;
}

TEST_F(TrackTools, addPutsEachKindWhereItsRuleSays)
{
    struct Row
    {
        Project project;
        JSONValue::Object arguments;
        QString names;
        bool magnetic;
    };
    // Without "top", a new video track goes below Video 1 when that is first, but to the very
    // front when a text track leads. "yes" counts as true and "TEXT" as text. Numbers run per
    // kind, so a project with only Audio 1 gets Video 1, and that first video track is the one
    // that comes out magnetic.
    const Row rows[] {
        {videoAndAudio(), {{"kind", "video"}}, "Video 1,Video 2,Audio 1", false},
        {underAText(), {{"kind", "video"}}, "Video 2,Text 1,Video 1,Audio 1", false},
        {videoAndAudio(), {{"kind", "video"}, {"top", true}}, "Video 2,Video 1,Audio 1", false},
        {videoAndAudio(), {{"kind", "audio"}, {"top", "yes"}}, "Audio 2,Video 1,Audio 1", false},
        {videoAndAudio(), {{"kind", "audio"}}, "Video 1,Audio 1,Audio 2", false},
        {videoAndAudio(), {{"kind", "TEXT"}}, "Text 1,Video 1,Audio 1", false},
        {make::project({make::track(TrackKind::audio, QStringLiteral("Audio 1"))}),
         {{"kind", "video"}},
         "Video 1,Audio 1",
         true},
    };
    for (const Row &row : rows) {
        open(row.project);
        const ToolResult result = call(QStringLiteral("track_add"), row.arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        EXPECT_EQ(names(), row.names);
        // The new track is found through the active track, so this also depends on track_add
        // making it active; the row's position does not have to be known.
        const Track added = *state.project().track(*state.activeTrack());
        EXPECT_EQ(added.isMagnetic, row.magnetic) << row.names.toStdString();
        EXPECT_EQ(result.text, Toolbox::trackJSON(state, added, Toolbox::Contents::counted).pretty());
    }
}

TEST_F(TrackTools, addSetsUpANamedTrackAsASecondStep)
{
    struct Row
    {
        // Steps are listed newest first, so "Set Up Track" stands before the "Add Audio Track" it
        // followed. A name or a magnetic flag brings the second step; a bare add leaves one.
        JSONValue::Object arguments;
        QStringList steps;
        QString lastName;
        bool magnetic;
    };
    const Row rows[] {
        {{{"kind", "audio"}}, {"Add Audio Track"}, "Audio 2", false},
        {{{"kind", "audio"}, {"name", "Music"}}, {"Set Up Track", "Add Audio Track"}, "Music", false},
        {{{"kind", "audio"}, {"magnetic", true}}, {"Set Up Track", "Add Audio Track"}, "Audio 2", true},
    };
    for (const Row &row : rows) {
        open(videoAndAudio());
        EXPECT_FALSE(call(QStringLiteral("track_add"), row.arguments).isError);
        EXPECT_EQ(steps(), row.steps);
        EXPECT_EQ(state.project().tracks.last().name, row.lastName);
        EXPECT_EQ(state.project().tracks.last().isMagnetic, row.magnetic);
    }
    open(videoAndAudio());
    // The bad flag belongs to the second step, yet no track may appear: the arguments have to be
    // read before the add, or a refused call would leave a half set up track behind.
    const ToolResult refused = call(QStringLiteral("track_add"), {{"kind", "audio"}, {"magnetic", "maybe"}});
    EXPECT_EQ(refused.text, QStringLiteral("magnetic must be true or false."));
    EXPECT_EQ(state.project().tracks.size(), videoAndAudio().tracks.size());
    EXPECT_TRUE(steps().isEmpty());
}

TEST_F(TrackTools, addRefusesBeforeAnyChange)
{
    const std::pair<JSONValue::Object, QString> rows[] {
        {{}, "kind is required."},
        {{{"kind", "subtitles"}}, "kind must be video, audio or text."},
        {{{"kind", "picture"}}, "kind must be video, audio or text."},
        {{{"kind", "video"}, {"top", "maybe"}}, "top must be true or false."},
    };
    // One project serves all the rows, so the two checks after the loop cover every refusal at
    // once: a change by any row would show in the names or the history.
    open(videoAndAudio());
    for (const auto &[arguments, message] : rows) {
        const ToolResult result = call(QStringLiteral("track_add"), arguments);
        EXPECT_TRUE(result.isError);
        EXPECT_EQ(result.text, message);
    }
    EXPECT_EQ(names(), QStringLiteral("Video 1,Audio 1"));
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TrackTools, setAppliesItsOptionsInOrderEachAStep)
{
    open(videoAndAudio());
    // The options are written here in the reverse of the order they apply in. The name goes first,
    // which is why the later steps already say "Main", and the lock does not stop the options
    // after it in the same call.
    const ToolResult result = call(QStringLiteral("track_set"),
                                   {{"track", "v1"},
                                    {"ducks", true},
                                    {"volume", 3},
                                    {"solo", true},
                                    {"muted", true},
                                    {"opacity", 0.5},
                                    {"hidden", true},
                                    {"locked", true},
                                    {"magnetic", false},
                                    {"name", "Main"}});
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    // Newest first: "Rename Track" is the oldest step and "Duck Main" the latest. "Make Main Free"
    // appears because the track started out magnetic.
    EXPECT_EQ(steps(),
              QStringList({"Duck Main", "Main Level", "Solo Main", "Mute Main", "Main Opacity", "Hide Main",
                           "Lock Main", "Make Main Free", "Rename Track"}));
    const Track &main = trackAt(0);
    // The volume of 3 is held to the upper limit of 1.5 without a refusal; the -1 further down
    // ends at 0 in the same way.
    EXPECT_EQ(main.volume, 1.5f);
    EXPECT_EQ(main.opacity, 0.5);
    EXPECT_TRUE(main.isLocked && main.isHidden && main.isMuted && main.isSolo && main.ducks);
    EXPECT_EQ(result.text, Toolbox::trackJSON(state, main, Toolbox::Contents::counted).pretty());

    // A locked track still takes this call, otherwise nothing could unlock it through the tool.
    EXPECT_FALSE(call(QStringLiteral("track_set"), {{"track", "v1"}, {"locked", false}}).isError);
    EXPECT_FALSE(trackAt(0).isLocked);
    EXPECT_EQ(steps().first(), QStringLiteral("Unlock Main"));
    EXPECT_FALSE(call(QStringLiteral("track_set"), {{"track", "a1"}, {"volume", -1}}).isError);
    EXPECT_EQ(trackAt(1).volume, 0.0f);
}

TEST_F(TrackTools, setStopsAtTheFirstRefusalKeepingWhatCameBefore)
{
    struct Row
    {
        JSONValue::Object arguments;
        QString message;
        QStringList steps;
    };
    // Options apply in the tool's order, not the row's. In the first row the rename stays, hiding
    // is refused and the volume is not reached. In the second, opacity comes before muted, so
    // nothing is kept. In the fourth, "maybe" is refused before the magnetic change that would
    // come first, so flags are read ahead of all steps.
    const Row rows[] {
        {{{"track", "a1"}, {"name", "Voice"}, {"hidden", true}, {"volume", 0.5}},
         "Audio tracks cannot be hidden; mute them instead.",
         {"Rename Track"}},
        {{{"track", "a1"}, {"muted", true}, {"opacity", 0.5}}, "Only video tracks have an opacity.", {}},
        {{{"track", "v1"}, {"locked", true}, {"opacity", 1.2}, {"solo", true}},
         "opacity is 0 to 1.",
         {"Lock Video 1"}},
        {{{"track", "v1"}, {"magnetic", false}, {"muted", "maybe"}}, "muted must be true or false.", {}},
        {{{"track", "v9"}, {"name", "X"}}, "", {}},
        {{{"name", "X"}}, "track is required.", {}},
    };
    for (const Row &row : rows) {
        open(videoAndAudio());
        const ToolResult result = call(QStringLiteral("track_set"), row.arguments);
        EXPECT_TRUE(result.isError);
        // The row for the unknown track v9 leaves its message empty, which means its wording is
        // not checked, only that it is an error without steps.
        if (!row.message.isEmpty())
            EXPECT_EQ(result.text, row.message);
        EXPECT_EQ(steps(), row.steps) << result.text.toStdString();
        // Volume and solo come after the refused option in the rows that give them, so both must
        // still have their starting values.
        EXPECT_EQ(trackAt(1).volume, 1.0f);
        EXPECT_FALSE(trackAt(0).isSolo);
    }
}

TEST_F(TrackTools, removeRefusesTheLastTrackWithoutLeavingAnAlert)
{
    open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))}));
    const ToolResult last = call(QStringLiteral("track_remove"), {{"track", "v1"}});
    EXPECT_TRUE(last.isError);
    EXPECT_EQ(last.text, QStringLiteral("A project needs at least one track."));
    // The refusal belongs in the reply alone; an alert set in the editor's state would also show
    // up here.
    EXPECT_FALSE(state.errorMessage().has_value());
    EXPECT_EQ(state.project().tracks.size(), 1);

    Project locked = videoAndAudio();
    // The lock is set on the project before it opens, so it adds no step to the history that is
    // compared at the end.
    locked.tracks[1].isLocked = true;
    open(locked);
    const ToolResult refused = call(QStringLiteral("track_remove"), {{"track", "a1"}});
    EXPECT_EQ(refused.text, QStringLiteral("Audio 1 (a1) is locked. Unlock it with track_set first."));
    EXPECT_EQ(state.project().tracks.size(), 2);

    // The same project goes on: v1 can be removed because a1 remains. The single step checked
    // below also shows that the refused removal left none.
    const ToolResult removed = call(QStringLiteral("track_remove"), {{"track", "v1"}});
    ASSERT_FALSE(removed.isError) << removed.text.toStdString();
    // The status after the first line is that of the project once the track is gone, so the
    // expected text has to be built after the call.
    EXPECT_EQ(removed.text, QStringLiteral("Removed Video 1.\n") + Toolbox::statusJSON(state).pretty());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Delete Video 1")});
}

TEST_F(TrackTools, ratioShowsAndChangesTheCanvasOnceForEachChange)
{
    open(videoAndAudio());
    // Each row starts from the canvas the previous one left. "square" and "1:1" name the same
    // canvas, so the second changes nothing, and the last is refused. Six calls therefore leave
    // three steps.
    const std::pair<JSONValue::Object, QString> rows[] {
        {{}, R"({"height":1920,"ratio":"9:16","width":1080})"},
        {{{"to", "square"}}, R"({"height":1080,"ratio":"1:1","width":1080})"},
        {{{"to", "1:1"}}, R"({"height":1080,"ratio":"1:1","width":1080})"},
        {{{"to", "4:5"}}, R"({"height":1350,"ratio":"4:5","width":1080})"},
        {{{"to", "16:9"}}, R"({"height":1080,"ratio":"16:9","width":1920})"},
        {{{"to", "2:1"}}, "No canvas called 2:1. Use 9:16, 16:9, 1:1 or 4:5."},
    };
    for (const auto &[arguments, expected] : rows) {
        const ToolResult result = call(QStringLiteral("ratio"), arguments);
        const Result<JSONValue> view = JSONValue::parse(result.text.toStdString());
        // A refusal is plain text and does not parse, so the parsed view is only dereferenced for
        // a success. Writing it out again gives the compact form the rows are written in.
        EXPECT_EQ(result.isError ? result.text : view->text(), expected);
    }
    EXPECT_EQ(steps(), QStringList({"Change Ratio to 16:9", "Change Ratio to 4:5", "Change Ratio to 1:1"}));
}

} // namespace

// Adding and changing on-screen texts over a real editor state: the track a new text goes to and
// the look it wears, the limits of size, centre and length, what text-set changes step by step and
// what a refusal part-way leaves.
#include "ToolMedia.h"
#include "ToolTest.h"

#include "media/Preview.h"
#include "media/StyleStores.h"
#include "styles/StyleStore.h"

namespace {

using TextTools = ToolTest;

// Video 1 with ten seconds of movie, Audio 1, and the given tracks on top.
Project withTracks(QList<Track> tracks)
{
    // The fixed tracks go after the given ones, so the first given track is index 0 and t1, and
    // Video 1 follows the last of them.
    tracks.append(make::magnetic(
        make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(kMovie.id, 0, 10)})));
    tracks.append(make::track(TrackKind::audio, QStringLiteral("Audio 1")));
    return make::project(std::move(tracks), {kMovie});
}

Track titles(ClipList clips = {}, const QString &name = QStringLiteral("Titles"))
{
    return make::track(TrackKind::text, name, std::move(clips));
}

// The favourite with exactly this name. A missing one fails the test but still returns a default
// style, so the caller runs on and may report further mismatches.
CaptionStyle favorite(const AppState &state, const QString &name)
{
    for (const CaptionStyle &style : textStyles(state).styles())
        if (style.name == name)
            return style;
    ADD_FAILURE() << "no favorite " << name.toStdString();
    return {};
}

// The refusal of the favourite "Nope", which lists the favourites there are.
QString noFavorite(const AppState &state)
{
    // Read from the store at the time of the call, so the expected sentence follows whichever
    // favourites the state holds, in their order.
    QStringList names;
    for (const CaptionStyle &style : textStyles(state).styles())
        names.append(style.name);
    return QStringLiteral("No text favorite named Nope. Available: ") + names.join(QStringLiteral(", "))
        + QLatin1Char('.');
}

TEST_F(TextTools, aFirstTextMakesItsTrackAtTheTopInTheSameStep)
{
    open(withTracks({}), true);
    // With no "at" among the arguments, the playhead decides the start; the clip is expected at 2
    // below.
    preview(state).seek(2);
    // This call uses the dashed tool name and passes the words as a positional value under "_";
    // the other tests say text_add and name the argument.
    const ToolResult result = call(QStringLiteral("text-add"), {{"_", JSONValue::Array {"Hello there"}}});
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    // Video 1, Audio 1 and the new text track.
    ASSERT_EQ(state.project().tracks.size(), 3);
    const Track &track = trackAt(0);
    EXPECT_EQ(track.kind, TrackKind::text);
    EXPECT_EQ(track.name, QStringLiteral("Text 1"));
    ASSERT_EQ(track.clips.size(), 1);
    const Clip &text = track.clips.first();
    EXPECT_EQ(text.assetID, Clip::textAssetID);
    EXPECT_EQ(text.timelineStart, 2);
    EXPECT_EQ(text.length(), 3);
    EXPECT_EQ(*text.text,
              (TextOverlay {QStringLiteral("Hello there"), textStyles(state).defaultStyle(), 0.5, 0.5}));
    EXPECT_EQ(state.selection(), text.id);
    EXPECT_EQ(result.text, Toolbox::clipJSON(state, text, track).pretty());
    EXPECT_EQ(steps(), QStringList {"Add Text"});
    // One undo must take away the clip and its track together, which leaves the two tracks the
    // project began with.
    undo().undo();
    EXPECT_EQ(state.project().tracks.size(), 2);
}

TEST_F(TextTools, addChoosesAnUnlockedTextTrackOrMakesOne)
{
    // One project and request, with the track and start the text must end up at while the playhead
    // stands at 1.
    struct Row
    {
        QList<Track> tracks;
        JSONValue::Object arguments;
        QString trackName;
        double start;
        // Empty when the text lands where it was asked for; otherwise the line that comes before
        // the JSON in the reply.
        QString note;
    };
    // A locked track is passed over for the next text track, and if there is no other a new one is
    // made, named Text 2 beside the existing Titles. In the third row the playhead at 1 lies
    // inside "Sale" (0 to 2); the default length of 3 just fits the gap from 2 to 5, so the text
    // starts at 2. The last row shows "track" and "at" overriding the first track and the
    // playhead.
    const Row rows[] {
        {{make::locked(titles()), titles({}, QStringLiteral("Lower"))}, {}, "Lower", 1, {}},
        {{make::locked(titles())}, {}, "Text 2", 1, {}},
        {{titles({make::text(0, 2, QStringLiteral("Sale")), make::text(5, 5, QStringLiteral("End"))})},
         {},
         "Titles",
         2,
         "Placed at 0:02.00, the nearest spot to 0:01.00 that fits."},
        {{titles({make::text(0, 2, QStringLiteral("Sale"))}), titles({}, QStringLiteral("Lower"))},
         {{"track", "Lower"}, {"at", "0:05"}},
         "Lower",
         5,
         {}},
    };
    for (const Row &row : rows) {
        open(withTracks(row.tracks), true);
        preview(state).seek(1);
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("text"), QStringLiteral("Words"));
        const ToolResult result = call(QStringLiteral("text_add"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        // The new text is the selection, so it can be found without knowing which track took it.
        const std::optional<Project::ClipLocation> at = state.project().locate(*state.selection());
        ASSERT_TRUE(at);
        EXPECT_EQ(trackAt(at->track).name, row.trackName);
        EXPECT_EQ(clipAt(at->track, at->clip).timelineStart, row.start) << row.trackName.toStdString();
        // Without a note the reply is the bare JSON object; with one, the first line is the note.
        EXPECT_EQ(result.text.startsWith(QLatin1Char('{')), row.note.isEmpty());
        if (!row.note.isEmpty())
            EXPECT_EQ(result.text.section(QLatin1Char('\n'), 0, 0), row.note);
        EXPECT_EQ(steps(), QStringList {"Add Text"});
    }
}

TEST_F(TextTools, addWearsTheAskedLookWithinTheLimits)
{
    // A favourite gives the whole look and "color" then replaces only the text colour, so
    // everything else must still match Neon.
    CaptionStyle greenNeon = favorite(state, QStringLiteral("Neon"));
    greenNeon.textColor = RGBAColor {0, 1, 0, 1};
    CaptionStyle small = textStyles(state).defaultStyle();
    small.fontSize = 8;
    // Copied from the small look, so it too is the default style apart from its size and capitals.
    CaptionStyle large = small;
    large.fontSize = 240;
    large.uppercase = true;
    struct Row
    {
        JSONValue::Object arguments;
        CaptionStyle look;
        double x, y, length;
    };
    // The sizes 8 and 240 and the lengths 0.1 and 3600 are the limits themselves and are accepted.
    // A centre beyond its limits is pulled in rather than refused: x 2 becomes 1.25 and y -1
    // becomes -0.25. The favourite's name matches in any case, and "240" and "yes" show that texts
    // work for numbers and flags.
    const Row rows[] {
        {{{"favorite", "neon"}, {"color", "#00FF00"}}, greenNeon, 0.5, 0.5, 3},
        {{{"size", 8}, {"x", 2}, {"y", -1}}, small, 1.25, -0.25, 3},
        {{{"size", "240"}, {"uppercase", "yes"}, {"x", 0.2}, {"duration", 3600}}, large, 0.2, 0.5, 3600},
        {{{"duration", 0.1}}, textStyles(state).defaultStyle(), 0.5, 0.5, 0.1},
    };
    for (const Row &row : rows) {
        // Each row starts without a text track, so the new text is the first clip of the new top
        // track.
        open(withTracks({}));
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("text"), QStringLiteral("Look"));
        const ToolResult result = call(QStringLiteral("text_add"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        const Clip &text = clipAt(0, 0);
        EXPECT_EQ(text.text->style, row.look) << result.text.toStdString();
        EXPECT_EQ(text.text->x, row.x);
        EXPECT_EQ(text.text->y, row.y);
        EXPECT_EQ(text.length(), row.length);
    }
}

TEST_F(TextTools, addRefusesBadInputWithNothingAdded)
{
    // The locked Titles is t1 and Overlay is a video track, which the two "track" rows below rely
    // on.
    const Project project
        = withTracks({make::locked(titles()), make::track(TrackKind::video, QStringLiteral("Overlay"))});
    // Each row has one fault and is otherwise a valid request. The numbers lie just outside the
    // limits the look test accepts: 7.9 and 240.5 points, 0.09 and 3600.5 seconds, 5001
    // characters.
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } rows[] {
        {{{"text", "  "}}, "text is required."},
        {{{"text", "A"}, {"favorite", "Nope"}}, noFavorite(state)},
        {{{"text", "A"}, {"size", 7.9}}, "size must be 8 to 240 points."},
        {{{"text", "A"}, {"size", 240.5}}, "size must be 8 to 240 points."},
        {{{"text", "A"}, {"size", "big"}}, "size must be a number."},
        {{{"text", "A"}, {"color", "puce"}}, "Colors are #RRGGBB or #RRGGBBAA, not puce."},
        {{{"text", "A"}, {"uppercase", "loud"}}, "uppercase must be true or false."},
        {{{"text", "A"}, {"x", "left"}}, "x must be a number."},
        {{{"text", "A"}, {"duration", 0.09}}, "duration must be 0.1 to 3600 seconds."},
        {{{"text", "A"}, {"duration", 3600.5}}, "duration must be 0.1 to 3600 seconds."},
        {{{"text", "A"}, {"at", -1}}, "at must be 0 or later."},
        {{{"text", "A"}, {"track", "Overlay"}}, "Overlay is not a text track."},
        {{{"text", "A"}, {"track", "t1"}}, "Titles (t1) is locked. Unlock it with track_set first."},
        {{{"text", QString(5001, QLatin1Char('w'))}},
         "text must be 5000 characters or fewer; this one has 5001."},
    };
    for (const auto &row : rows) {
        // Opened afresh for each row, so a row cannot see what an earlier one left.
        open(project);
        expectRefused(QStringLiteral("text_add"), row.arguments, row.message);
    }
    // 5000 characters is the last length accepted, one fewer than the refused row above.
    open(project);
    ASSERT_FALSE(call(QStringLiteral("text_add"), {{"text", QString(5000, QLatin1Char('w'))}}).isError)
        << "the longest text";
    open(project);
    // Only the start of the message is compared, so the test does not depend on which fonts the
    // list names.
    const ToolResult font = call(QStringLiteral("text_add"), {{"text", "A"}, {"font", "Nosuchface"}});
    EXPECT_TRUE(font.text.startsWith(QStringLiteral("No font Nosuchface. Vist fonts: ")))
        << font.text.toStdString();
    // The project was opened again after the longest text was added, so this speaks for the
    // refused font alone.
    EXPECT_FALSE(undo().canUndo());
}

// Titles: "Sale" 0–2 and "End" 3–5, free; and a placeholder "Hook" on Video 1.
Project saleAndEnd()
{
    Project project = withTracks(
        {titles({make::text(0, 2, QStringLiteral("Sale")), make::text(3, 2, QStringLiteral("End"))})});
    // Index 1 is Video 1, as Titles comes first. The placeholder follows the ten-second movie and
    // so is v1:2, the movie being v1:1.
    project.tracks[1].clips.append(make::placeholder(10, 2, QStringLiteral("Hook")));
    return project;
}

TEST_F(TextTools, setChangesWordsLookAndCentreAsOneStepAndLengthAsAnother)
{
    // Neon with the size asked for in the first row: the favourite is laid on first and the size
    // then changes it.
    CaptionStyle neon = favorite(state, QStringLiteral("Neon"));
    neon.fontSize = 90;
    struct Row
    {
        JSONValue::Object arguments;
        QString words;
        double x;
        double length;
        // Newest first: the words and look are changed before the length, so "Resize Text" stands
        // ahead of "Edit Text".
        QStringList steps;
    };
    // "Sale" can grow to 3, where "End" starts, and 2.9996 must be kept as given rather than
    // rounded to 3. As when adding, x 3 is pulled in to 1.25. The last row asks for no change and
    // must succeed without making a step.
    const Row rows[] {
        {{{"favorite", "Neon"}, {"size", 90}}, "Sale", 0.5, 2, {"Edit Text"}},
        {{{"text", "Sold"}, {"x", 3}, {"duration", 3}}, "Sold", 1.25, 3, {"Resize Text", "Edit Text"}},
        {{{"duration", "2.9996"}}, "Sale", 0.5, 2.9996, {"Resize Text"}},
        {{}, "Sale", 0.5, 2, {}},
    };
    for (const Row &row : rows) {
        open(saleAndEnd());
        // A copy taken before the call, since a row without a favourite must leave the look as it
        // was.
        const CaptionStyle before = clipAt(0, 0).text->style;
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("clip"), QStringLiteral("t1:1"));
        const ToolResult result = call(QStringLiteral("text_set"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        const Clip &text = clipAt(0, 0);
        EXPECT_EQ(text.text->text, row.words);
        EXPECT_EQ(text.text->style, row.arguments.contains(QStringLiteral("favorite")) ? neon : before);
        EXPECT_EQ(text.text->x, row.x);
        EXPECT_NEAR(text.length(), row.length, 1e-9);
        EXPECT_EQ(result.text, Toolbox::clipJSON(state, text, trackAt(0)).pretty());
        EXPECT_EQ(steps(), row.steps) << row.words.toStdString();
    }

    // A size without a favourite works on the clip's own look: the old style with only its size
    // set to 100 must equal the new one.
    open(saleAndEnd());
    CaptionStyle resized = clipAt(0, 0).text->style;
    resized.fontSize = 100;
    ASSERT_FALSE(call(QStringLiteral("text_set"), {{"clip", "t1:1"}, {"size", 100}}).isError);
    EXPECT_EQ(clipAt(0, 0).text->style, resized);
}

TEST_F(TextTools, setRefusesBeforeAChangeOrKeepsTheWordsAlreadyChanged)
{
    // Refused before anything changes. Most rows pair good new words with one fault, so words
    // applied too early would show. A duration that is no number belongs here, while one that is a
    // number but cannot be used is refused only after the words have changed. The long text has 8
    // << 20, or 8388608, characters.
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } before[] {
        {{{"text", "New"}}, "clip is required."},
        {{{"clip", "v1:1"}, {"text", "New"}}, "ten is not a text clip."},
        {{{"clip", "v1:2"}, {"text", "New"}}, "placeholder \u201CHook\u201D is not a text clip."},
        {{{"clip", "t1:1"}, {"text", "New"}, {"favorite", "Nope"}}, noFavorite(state)},
        {{{"clip", "t1:1"}, {"text", "New"}, {"size", 300}}, "size must be 8 to 240 points."},
        {{{"clip", "t1:1"}, {"text", "New"}, {"y", "low"}}, "y must be a number."},
        {{{"clip", "t1:1"}, {"text", QString(8 << 20, QLatin1Char('w'))}},
         "text must be 5000 characters or fewer; this one has 8388608."},
        {{{"clip", "t1:1"}, {"text", "New"}, {"duration", "soon"}}, "duration must be a number."},
    };
    for (const auto &row : before) {
        open(saleAndEnd());
        expectRefused(QStringLiteral("text_set"), row.arguments, row.message);
    }

    // Refused when the length is applied, after the words. "Sale" starts at 0 and "End" at 3, so
    // 3.01 runs over by a hundredth of a second and the message gives 3 as the longest length.
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } after[] {
        {{{"duration", 0.05}}, "duration must be 0.1 to 3600 seconds."},
        {{{"duration", 3.01}}, "That would run into the next text on Titles; it can last up to 0:03.00."},
    };
    for (const auto &row : after) {
        open(saleAndEnd());
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("clip"), QStringLiteral("t1:1"));
        arguments.insert(QStringLiteral("text"), QStringLiteral("Sold"));
        // The refusal is checked by hand because this one leaves a change behind: the new words
        // stay as their own step, and the length stays at 2.
        const ToolResult result = call(QStringLiteral("text_set"), arguments);
        EXPECT_TRUE(result.isError);
        EXPECT_EQ(result.text, row.message);
        EXPECT_EQ(clipAt(0, 0).text->text, QStringLiteral("Sold"));
        EXPECT_EQ(clipAt(0, 0).length(), 2);
        EXPECT_EQ(steps(), QStringList {"Edit Text"}) << row.message.toStdString();
    }
}

TEST_F(TextTools, aLengthOnAMagneticTextTrackMovesTheTextsAfterIt)
{
    // "End" starts right where "Sale" stops. On a free track a longer "Sale" would be refused;
    // here "End" moves from 2 to 5 instead.
    open(withTracks({make::magnetic(
        titles({make::text(0, 2, QStringLiteral("Sale")), make::text(2, 2, QStringLiteral("End"))}))}));
    ASSERT_FALSE(call(QStringLiteral("text_set"), {{"clip", "t1:1"}, {"duration", 5}}).isError);
    EXPECT_EQ(clipAt(0, 0).length(), 5);
    EXPECT_EQ(clipAt(0, 1).timelineStart, 5);
    // Resizing one text and moving the next make a single step, so one undo covers both.
    EXPECT_EQ(steps(), QStringList {"Resize Text"});
}

} // namespace

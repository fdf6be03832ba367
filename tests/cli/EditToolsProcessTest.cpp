// The track, ratio, import, clip, placeholder and text tools through the real `cli` client against
// a real editor child with a fresh home: a timeline built from nothing, as an assistant builds it.
#include "EditorChild.h"
#include "fixtures/MediaFixtures.h"
#include "model/json/JSONValue.h"

#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Drives one editor child through a chain of client calls per case and checks the exit code, the
// opening words of the reply and chosen values of its JSON view. The cases share the editor
// process but not a timeline, since the fixture's set-up opens a new project before each. Within a
// case order matters: refs such as v1:2 count positions on a track, so a call that adds, splits or
// removes a clip changes what later refs mean. Two of the cases keep their calls in tables whose
// rows build on the rows above.
struct EditToolsInTheEditor : SharedEditorChild
{
};

TEST_F(EditToolsInTheEditor, buildATimelineFromNothing)
{

    const EditorProcess::Outcome added = run({"track-add", "video", "--name", "Overlay"});
    ASSERT_EQ(added.exitCode, 0) << added.standardError.toStdString();
    EXPECT_EQ(added.view()["name"], JSONValue("Overlay"));
    EXPECT_EQ(added.view()["ref"], JSONValue("v2"));
    const EditorProcess::Outcome subtitles = run({"track-add", "subtitles"});
    EXPECT_EQ(subtitles.exitCode, 1);
    EXPECT_TRUE(subtitles.standardError.contains("kind must be video, audio or text."))
        << subtitles.standardError.toStdString();

    // A level of 3 is accepted but comes back as 1.5: too high a value is lowered to the limit,
    // not refused.
    const EditorProcess::Outcome level = run({"track-set", "a1", "--volume", "3", "--muted", "true"});
    ASSERT_EQ(level.exitCode, 0) << level.standardError.toStdString();
    EXPECT_EQ(level.view()["volume"], JSONValue(1.5));
    EXPECT_EQ(level.view()["muted"], JSONValue(true));

    const EditorProcess::Outcome wide = run({"ratio", "16:9"});
    EXPECT_EQ(wide.view().text(), QStringLiteral(R"({"height":1080,"ratio":"16:9","width":1920})"));
    const EditorProcess::Outcome odd = run({"ratio", "2:1"});
    EXPECT_EQ(odd.exitCode, 1);
    EXPECT_TRUE(odd.standardError.contains("No canvas called 2:1. Use 9:16, 16:9, 1:1 or 4:5."));

    const EditorProcess::Outcome imported = run({"media-import", "ten-seconds.mp4"});
    ASSERT_EQ(imported.exitCode, 0) << imported.standardError.toStdString();
    EXPECT_EQ(imported.view().elements()->at(0)["name"], JSONValue("ten-seconds"));

    // On the still empty v1 the photo cannot stay at 2 and lands at 0. With no duration given it
    // lasts 3 seconds, hence the end of 3.
    const EditorProcess::Outcome photo = run({"clip-add", "v1", "--path", "photo.png", "--at", "2"});
    ASSERT_EQ(photo.exitCode, 0) << photo.standardError.toStdString();
    EXPECT_TRUE(
        photo.standardOutput.startsWith("Placed at 0:00.00, the nearest spot to 0:02.00 that fits.\n"));
    EXPECT_EQ(photo.view()["end"], JSONValue(3));
    const EditorProcess::Outcome movie
        = run({"clip-add", "v2", "--asset", "ten-seconds", "--at", "1", "--duration", "2"});
    ASSERT_EQ(movie.exitCode, 0) << movie.standardError.toStdString();
    EXPECT_EQ(movie.view()["start"], JSONValue(1));

    // Removing the track takes its clip along but not the clip's media: both the movie and the
    // photo still count as assets.
    const EditorProcess::Outcome removed = run({"track-remove", "v2"});
    ASSERT_EQ(removed.exitCode, 0) << removed.standardError.toStdString();
    EXPECT_TRUE(removed.standardOutput.startsWith("Removed Overlay.\n"));
    const JSONValue status = removed.view();
    EXPECT_EQ(status["assets"], JSONValue(2));
    EXPECT_EQ(status["ratio"], JSONValue("16:9"));
    EXPECT_EQ(status["tracks"].elements()->size(), 2);
    EXPECT_TRUE(editor.running());
}

TEST_F(EditToolsInTheEditor, editTheClipsOfAMagneticTrack)
{
    // The first clip plays 2 to 5 of the file and fills 0–3. The second can name the asset because
    // the first call brought the file in, and it follows at 3–5.
    ASSERT_EQ(run({"clip-add", "v1", "--path", "ten-seconds.mp4", "--in", "2", "--out", "5"}).exitCode, 0);
    ASSERT_EQ(run({"clip-add", "v1", "--asset", "ten-seconds", "--duration", "2"}).exitCode, 0);

    struct Step
    {
        QStringList arguments;
        QByteArray begins;
        const char *key;
        // Null when the row's key is not to be compared, as for the split's new right half.
        JSONValue value;
    };
    // The slip by -100 stops at the file's start, so the 3-second clip plays 0–3. The split at 1.5
    // turns the second clip into v1:3, which the trim leaves at 3–4.5; asked to move to 4, it
    // stays at 3, right behind its neighbor. The duplicate goes in straight after its original, at
    // 1.5, and is the v1:2 removed next.
    const Step steps[] {
        {{"clip-slip", "v1:1", "--by", "-100"}, "Plays 0:00.00 \u2013 0:03.00 of the file.\n", "out", 3},
        {{"clip-split", "v1:1", "1.5"}, "{", "right", JSONValue()},
        {{"clip-trim", "v1:3", "--end", "4.5"}, "{", "end", 4.5},
        {{"clip-move", "v1:3", "4"},
         "Placed at 0:03.00, the nearest spot to 0:04.00 that fits.\n",
         "start",
         3},
        {{"clip-set", "v1:1", "--volume", "2"}, "{", "volume", 1.5},
        {{"clip-duplicate", "v1:1"}, "{", "start", 1.5},
        {{"clip-remove", "v1:2"}, "Removed ten-seconds. Later clips closed the gap.\n", nullptr, JSONValue()},
        {{"clip-move", "v1:1", "0", "--track", "a1"}, "{", "start", 0},
    };
    for (const Step &step : steps) {
        const EditorProcess::Outcome outcome = run(step.arguments);
        // Stops the case at the first failure, since later rows would address the wrong clips.
        ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
        EXPECT_TRUE(outcome.standardOutput.startsWith(step.begins)) << outcome.standardOutput.toStdString();
        if (step.key && !step.value.isNull())
            EXPECT_EQ(outcome.view()[QString::fromLatin1(step.key)], step.value)
                << outcome.standardOutput.toStdString();
    }

    // After the last move v1:1 is the right half of the split; 12 seconds lies past the end of its
    // file.
    const EditorProcess::Outcome refused = run({"clip-trim", "v1:1", "--out", "12"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.standardError.contains("The source only runs 0\u2013"))
        << refused.standardError.toStdString();
    EXPECT_TRUE(editor.running());
}

// Slots laid out before the footage exists, filled from files and from the timeline, and words put
// on the picture and restyled.
TEST_F(EditToolsInTheEditor, fillSlotsAndPutWordsOnThePicture)
{
    struct Step
    {
        QStringList arguments;
        int exitCode;
        // Matched against standard output when the call succeeds and standard error when it is
        // refused; "{" means the view comes with no note before it.
        QByteArray begins;
        // The object inside the view that holds the key, or null when the key is at the top level.
        const char *part;
        const char *key;
        JSONValue value;
    };
    // The slots start as 0–5 and 5–9. The 3-second file shortens the first, pulling the second to
    // 3–7; blink.mp4 takes 3–3.1 of that and the filler keeps the rest, so Tail starts at 7.
    // Moving three-seconds into Tail closes its old 3 seconds, so it starts at 7 - 3 = 4. The last
    // row changes nothing and reads the text back: the new words stayed although the same call's
    // duration was refused.
    const Step steps[] {
        {{"placeholder-add", "Hook", "--duration", "5"}, 0, "{", nullptr, "end", 5},
        {{"placeholder-add", "B-roll", "--duration", "4", "--at", "10"},
         0,
         "Placed at 0:05.00, the nearest spot to 0:10.00 that fits.\n",
         nullptr,
         "start",
         5},
        {{"placeholder-add", "Hum", "--track", "a1"}, 0, "{", nullptr, "placeholder", "Hum"},
        {{"clip-replace", "v1:1", "--path", "three-seconds.mp4"},
         0,
         "The file is shorter than the clip was (0:03.00 vs 0:05.00); the clip now has the file's length. "
         "Pass --fill to keep the rest as a placeholder.\n",
         "clip",
         "end",
         3},
        {{"clip-replace", "v1:2", "--path", "blink.mp4", "--fill"}, 0, "{", "filler", "start", 3.1},
        {{"clip-replace", "a1:1", "--path", "photo.png"},
         1,
         "A photo cannot replace an audio clip.\n",
         nullptr,
         nullptr,
         JSONValue()},
        {{"placeholder-add", "Tail", "--duration", "2"}, 0, "{", nullptr, "start", 7},
        {{"clip-replace", "v1:4", "--with", "v1:1"},
         0,
         "three-seconds left its old spot.\n",
         "clip",
         "start",
         4},
        {{"text-add", "Big sale", "--at", "1"}, 0, "{", nullptr, "ref", "t1:1"},
        {{"text-set", "t1:1", "--favorite", "Neon", "--size", "90"}, 0, "{", nullptr, "size", 90},
        {{"text-set", "t1:1", "--text", "Bigger sale", "--duration", "0.05"},
         1,
         "duration must be 0.1 to 3600 seconds.\n",
         nullptr,
         nullptr,
         JSONValue()},
        {{"text-set", "t1:1"}, 0, "{", nullptr, "text", "Bigger sale"},
    };
    for (const Step &step : steps) {
        const EditorProcess::Outcome outcome = run(step.arguments);
        const QByteArray &text = step.exitCode == 0 ? outcome.standardOutput : outcome.standardError;
        EXPECT_EQ(outcome.exitCode, step.exitCode) << outcome.standardError.toStdString();
        EXPECT_TRUE(text.startsWith(step.begins)) << text.toStdString();
        // Refused rows have no key, as there is no view to read.
        if (!step.key)
            continue;
        // Held in a local because part may refer into it.
        const JSONValue view = outcome.view();
        const JSONValue &part = step.part ? view[QString::fromLatin1(step.part)] : view;
        EXPECT_EQ(part[QString::fromLatin1(step.key)], step.value) << outcome.standardOutput.toStdString();
    }
    EXPECT_TRUE(editor.running());
}

} // namespace

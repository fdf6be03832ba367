// The caption and steering tools through the real `cli` client against an editor child that hears
// the fixed mock transcript: a transcript, generated bars edited and the edit undone and redone
// from the one history, and the playhead and selection moved from outside.
#include "EditorChild.h"
#include "model/json/JSONValue.h"

#include <gtest/gtest.h>

namespace {

// Drives the captioning, playback and selection commands from outside the editor and judges them
// by exit code, standard output and standard error. The suite starts the editor child once, with
// the mock transcript switched on, and both tests send their commands to it through run. Replies
// expected to work go through succeeded, which checks the exit code, and then often through body,
// which reads the JSON behind a leading sentence. Refused commands use run directly, and a final
// check shows that the child outlived them.
struct CaptionToolsInTheEditor : SharedEditorChild
{
    static void SetUpTestSuite()
    {
        startChild({{QStringLiteral("VISTREL_MOCK_TRANSCRIPT"), QStringLiteral("1")}});
    }

    // The client's reply on success, failing the test otherwise.
    QByteArray succeeded(const QStringList &arguments)
    {
        const EditorProcess::Outcome outcome = run(arguments);
        // This has to be EXPECT, since ASSERT can't be used in a function that returns a value;
        // after a failure the caller still goes on with whatever was printed.
        EXPECT_EQ(outcome.exitCode, 0)
            << arguments.join(' ').toStdString() << ": " << outcome.standardError.toStdString();
        return outcome.standardOutput;
    }

    static JSONValue body(const QByteArray &reply)
    {
        // Cuts a sentence such as "Undid Merge Subtitles." ahead of the first brace. Without a
        // brace indexOf gives -1, and mid then hands the whole reply to the parser.
        const Result<JSONValue> parsed = JSONValue::parse(reply.mid(reply.indexOf('{')).toStdString());
        EXPECT_TRUE(parsed);
        return parsed ? *parsed : JSONValue();
    }
};

TEST_F(CaptionToolsInTheEditor, captionsAreMadeEditedAndUndone)
{
    // Must come before the clip is added, as the refusal depends on a timeline without sound.
    EXPECT_EQ(run({"transcript"}).standardError, QByteArray("Nothing with sound on the timeline yet.\n"));
    succeeded({"clip-add", "v1", "--path", "ten-seconds.mp4"});

    const QByteArray transcript = succeeded({"transcript"});
    ASSERT_TRUE(transcript.startsWith("words are [start, end, word].\n")) << transcript.toStdString();
    EXPECT_EQ(body(transcript)[QStringLiteral("words")].elements()->size(), 25);

    const JSONValue generated = body(succeeded({"captions-generate"}));
    EXPECT_EQ(generated[QStringLiteral("ref")].text(), QStringLiteral("\"s1\""));
    const qsizetype bars = generated[QStringLiteral("bars")].elements()->size();
    // Merging takes a following bar, so the count can drop by one only with two or more.
    ASSERT_GE(bars, 2);

    succeeded({"caption-edit", "s1:1", "--action", "merge"});
    EXPECT_EQ(body(succeeded({"captions"}))[QStringLiteral("bars")].elements()->size(), bars - 1);
    const QByteArray undone = succeeded({"undo"});
    EXPECT_TRUE(undone.startsWith("Undid Merge Subtitles.\n{")) << undone.toStdString();
    EXPECT_EQ(body(succeeded({"captions"}))[QStringLiteral("bars")].elements()->size(), bars);
    EXPECT_TRUE(succeeded({"redo"}).startsWith("Redid Merge Subtitles.\n{"));

    const EditorProcess::Outcome refused = run({"caption-edit", "s1:1", "--action", "delete"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.standardError, QByteArray("action must be set, merge, split or remove.\n"));
    EXPECT_TRUE(editor.running());
}

TEST_F(CaptionToolsInTheEditor, playheadAndSelectionAreSteeredFromOutside)
{
    succeeded({"clip-add", "v1", "--path", "ten-seconds.mp4"});
    // 99 lies past the ten-second clip, so the playhead stops at 10.
    EXPECT_EQ(body(succeeded({"seek", "99"})), JSONValue::object({{"playhead", 10}, {"playing", false}}));
    const JSONValue playing = body(succeeded({"seek", "2", "--play", "true"}));
    EXPECT_EQ(playing[QStringLiteral("playing")], JSONValue(true));
    const JSONValue fromTheEnd = body(succeeded({"seek", "end", "--play", "true"}));
    EXPECT_EQ(fromTheEnd[QStringLiteral("playing")], JSONValue(true)) << "play at the end starts over";
    EXPECT_EQ(body(succeeded({"select", "v1:1"}))[QStringLiteral("ref")], JSONValue("v1:1"));
    EXPECT_EQ(succeeded({"select", "NONE"}), QByteArray("Nothing selected.\n"));
    EXPECT_EQ(succeeded({"app-show"}), QByteArray("Vistrel is in front.\n"));
    const EditorProcess::Outcome refused = run({"select", "s1:99"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(editor.running());
}

} // namespace

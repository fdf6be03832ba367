// The read tools through the real `cli` client against a real editor child with a fresh home, its
// media loaded by the launch switch: what an assistant sees first, also once a file it imported is
// gone from the disk.
#include "fixtures/EditorProcess.h"
#include "fixtures/MediaFixtures.h"
#include "model/json/JSONValue.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reads one running editor through successive client calls and checks the JSON that comes back.
// The calls share that editor's state, so their order matters: the launch media must be counted
// before the sound is deleted, and the deletion must precede the media listing. Output that is no
// JSON becomes a default value here, so a later check fails with a mismatch.
JSONValue parsed(const EditorProcess::Outcome &outcome)
{
    const Result<JSONValue> value = JSONValue::parse(outcome.standardOutput.toStdString());
    return value ? *value : JSONValue();
}

// Joins an object's keys into one string, so that a single comparison catches a field added as
// well as one dropped. Anything but an object gives an empty string.
QString keysOf(const JSONValue &view)
{
    return view.members() ? QStringList(view.members()->keys()).join(QLatin1Char(' ')) : QString();
}

TEST(ReadToolsInTheEditor, describeTheOpenProjectItsMediaAndFilesOnDisk)
{
    EditorProcess editor;
    const QString sound
        = fixtures::mediaCopy(QStringLiteral("tone.m4a"), editor.path(QStringLiteral("gone.m4a")));
    editor.setVariable(QStringLiteral("VISTREL_AUTOLOAD"),
                       fixtures::media(QStringLiteral("portrait.mp4")) + QLatin1Char(',') + sound);
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(editor.waitForSocket(60000));

    JSONValue status;
    // The socket can answer before the launch media is in, so status is asked again until both
    // assets count. The last answer stays in `status` for the checks below and for the failure
    // message.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            status = parsed(editor.runClient({QStringLiteral("status")}));
            return status["assets"] == JSONValue(2);
        },
        60000))
        << status.text().toStdString();
    EXPECT_EQ(status["project"], JSONValue("Untitled"));
    EXPECT_EQ(status["ratio"], JSONValue("9:16"));
    EXPECT_TRUE(status["file"].isNull());
    const JSONValue::Array &tracks = *status["tracks"].elements();
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_EQ(keysOf(tracks.at(0)),
              QStringLiteral("clips end hidden id kind locked magnetic muted name ref"));
    EXPECT_EQ(tracks.at(0)["magnetic"], JSONValue(true));
    EXPECT_EQ(tracks.at(1)["name"], JSONValue("Audio 1"));
    EXPECT_EQ(tracks.at(1)["ducks"], JSONValue(true));

    // Both assets are already imported here, so the deletion tests the listing of a known file and
    // not a failed import.
    ASSERT_TRUE(QFile::remove(sound));
    const JSONValue media = parsed(editor.runClient({QStringLiteral("media")}));
    ASSERT_TRUE(media.elements()) << media.text().toStdString();
    ASSERT_EQ(media.elements()->size(), 2);
    // The sound comes first although the launch variable names the portrait first. Its keys lack
    // width, height and hasAudio, which the movie has.
    EXPECT_EQ(media.elements()->at(0)["name"], JSONValue("gone"));
    EXPECT_EQ(keysOf(media.elements()->at(0)), QStringLiteral("duration id kind name path uses"));
    const JSONValue &movie = media.elements()->at(1);
    EXPECT_EQ(movie["name"], JSONValue("portrait"));
    EXPECT_EQ(keysOf(movie), QStringLiteral("duration hasAudio height id kind name path uses width"));
    EXPECT_EQ(movie["height"], JSONValue(320));

    // The file is named relative to the folder given as the second argument.
    const EditorProcess::Outcome rotated
        = editor.runClient({QStringLiteral("probe"), QStringLiteral("rotated.mp4")}, fixtures::mediaFolder());
    EXPECT_EQ(rotated.exitCode, 0) << rotated.standardError.toStdString();
    EXPECT_EQ(parsed(rotated)["width"], JSONValue(1080));
    EXPECT_EQ(parsed(rotated)["height"], JSONValue(1920));

    const EditorProcess::Outcome audioTrack
        = editor.runClient({QStringLiteral("timeline"), QStringLiteral("--track"), QStringLiteral("a1")});
    EXPECT_EQ(parsed(audioTrack)["ref"], JSONValue("a1"));
    // The same reference that works after --track is refused as a bare value.
    const EditorProcess::Outcome bare = editor.runClient({QStringLiteral("timeline"), QStringLiteral("a1")});
    EXPECT_EQ(bare.exitCode, 1);
    EXPECT_EQ(bare.standardError,
              QByteArray("Too many values for timeline: \"a1\". Run `cli help timeline`.\n"));
    EXPECT_TRUE(editor.running());
}

} // namespace

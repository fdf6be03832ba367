// The workspace, media-folder and project tools through the real `cli` client against a real
// editor child with a fresh home: a workspace set up from nothing, its footage used in place or
// copied, its projects started, opened and saved, as an assistant does it.
#include "EditorChild.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/SmallDisk.h"
#include "model/json/JSONValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Reads the workspace's marker straight from disk, past the editor, to show what was really
// written. A file that is missing or does not parse gives a default value instead of stopping the
// test.
JSONValue markerOf(const QString &workspace)
{
    QFile file(QDir(workspace).filePath(QStringLiteral("workspace.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Result<JSONValue> value = JSONValue::parse(file.readAll().toStdString());
    return value ? *value : JSONValue();
}

// Names come sorted and without folders, so expected lists must be in alphabetical order. A folder
// that does not exist gives an empty list, the same as an empty one.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A PNG whose header promises a `width` × `height` picture and holds no pixels: what a reader takes
// the size from, and all a refusal by size needs.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // PNG stores its numbers with the highest byte first. The shifts are 24, 16, 8 and 0, so
    // 30000, which is 0x7530, becomes 00 00 75 30.
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(value >> (24 - 8 * i));
        return bytes;
    };
    // The CRC-32 that PNG asks for, worked out bit by bit. The mask 0 - (sum & 1) is all ones when
    // the low bit is set and zero otherwise, so the polynomial is mixed in exactly when a 1 is
    // shifted out.
    const auto crc = [](const QByteArray &bytes) {
        quint32 sum = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            sum ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                sum = (sum >> 1) ^ (0xEDB88320u & (0u - (sum & 1u)));
        }
        return ~sum;
    };
    // The length counts the data alone, while the checksum covers the type and the data. An empty
    // IEND is therefore 12 bytes: a length of 0, four letters and the checksum.
    const auto chunk = [&](const char *type, const QByteArray &data) {
        const QByteArray body = QByteArray(type) + data;
        return bigEndian(quint32(data.size())) + body + bigEndian(crc(body));
    };
    // The length of 5 has to be given, since the bytes hold zeros and a plain C string would end
    // at the first. With the two sizes this makes the 13 bytes of an IHDR.
    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\0\0\0", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", {}) + chunk("IEND", {});
}

struct ProjectToolsInTheEditor : EditorChild
{
    JSONValue status() { return ok({"status"}).view(); }

    // The absolute form of "~/New/Shorts". Tests pass the short form to the client and expect this
    // one back, which also checks that "~" is resolved against the editor's fresh home.
    QString shorts() const { return editor.path(QStringLiteral("New/Shorts")); }
    QString project(const QString &name) const { return shorts() + QStringLiteral("/projects/") + name; }
};

TEST_F(ProjectToolsInTheEditor, setUpSwitchAndDescribeTheWorkspace)
{
    const EditorProcess::Outcome none = ok({"workspace"});
    EXPECT_EQ(none.standardOutput.trimmed(),
              "No workspace folder yet. Set one up with `workspace --path <folder>` or in the app.");
    // The description needs a workspace that is already there, even when the same call names a
    // folder. The refusal comes before that folder, or its parent, is made.
    refused({"workspace", "--path", "~/New/Shorts", "--about", "Reels"}, "Set up a workspace folder first.");
    EXPECT_FALSE(QFileInfo::exists(editor.path(QStringLiteral("New"))));

    // The folder given as a bare word works like --path, and the missing parent "New" is made on
    // the way.
    const EditorProcess::Outcome made = ok({"workspace", "~/New/Shorts"});
    EXPECT_EQ(firstLine(made), QStringLiteral("Workspace ready. Open Claude Code in that folder."));
    EXPECT_EQ(made.view().text(),
              JSONValue::object(
                  {{"path", shorts()}, {"guide", shorts() + QStringLiteral("/Vistrel.md")}, {"projects", 0}})
                  .text());
    EXPECT_TRUE(QFileInfo(shorts() + QStringLiteral("/projects")).isDir());

    // A description of nothing but spaces is not kept: "about" stays absent, and the canvas is the
    // one a workspace has without a description.
    const JSONValue shown = ok({"workspace", "--about", "  "}).view();
    EXPECT_EQ(shown["path"], JSONValue(shorts()));
    EXPECT_TRUE(shown["about"].isNull());
    EXPECT_EQ(shown["canvas"], JSONValue("9:16"));
    EXPECT_EQ(shown["exists"], JSONValue(true));
    EXPECT_EQ(shown["mediaFolders"], JSONValue(JSONValue::Array()));

    QFile plain(editor.path(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A plain file cannot become a workspace. The failed switch must leave the current one in
    // place, which the next call to `workspace` confirms.
    const EditorProcess::Outcome onAFile = run({"workspace", "~/plain"});
    EXPECT_EQ(onAFile.exitCode, 1);
    EXPECT_TRUE(onAFile.standardError.contains("plain")) << onAFile.standardError.toStdString();
    EXPECT_EQ(ok({"workspace"}).view()["path"], JSONValue(shorts()));

    // This project is what the count of 1 rests on when the workspace is opened again further
    // down.
    ok({"project-new", "Demo"});
    // With both options in one call the description goes to the workspace that was current, not to
    // the one being opened: the marker in Shorts gets it and the one in Gone has none.
    ok({"workspace", "~/Gone", "--about", "Landscape tutorials for YouTube"});
    EXPECT_EQ(markerOf(shorts())["about"], JSONValue("Landscape tutorials for YouTube"));
    EXPECT_TRUE(markerOf(editor.path(QStringLiteral("Gone")))["about"].isNull());
    // Deleting the folder behind the editor's back does not make it forget the workspace. It still
    // answers, with "exists" false.
    ASSERT_TRUE(QDir(editor.path(QStringLiteral("Gone"))).removeRecursively());
    EXPECT_EQ(ok({"workspace"}).view()["exists"], JSONValue(false));

    const EditorProcess::Outcome back = ok({"workspace", "~/New/Shorts"});
    EXPECT_EQ(back.view()["projects"], JSONValue(1));
    // The description was read back from the folder's marker, and the canvas now follows it:
    // landscape tutorials give 16:9 where the same workspace showed 9:16 before.
    const JSONValue again = ok({"workspace"}).view();
    EXPECT_EQ(again["about"], JSONValue("Landscape tutorials for YouTube"));
    EXPECT_EQ(again["canvas"], JSONValue("16:9"));
}

TEST_F(ProjectToolsInTheEditor, startOpenAndSaveProjects)
{
    const QString noWorkspace = "No workspace folder yet. `workspace --path <folder>` sets one up.";
    refused({"projects"}, noWorkspace);
    refused({"project-save"}, "This project has never been saved; give a path.");
    refused({"project-new", "First"}, noWorkspace);
    // With no workspace and no name, project-new starts an untitled project, and 3:2 is accepted.
    // Once a workspace is set, the name is required and 3:2 is refused, as the calls further down
    // show.
    const JSONValue untitled = ok({"project-new", "--canvas", "3:2"}).view();
    EXPECT_EQ(untitled["project"], JSONValue("Untitled"));

    // The added track is the unsaved change that the next refusal is about.
    ok({"track-add", "video"});
    refused({"project-new"},
            "The project has unsaved changes. project-save first, or pass --force to discard them.");
    // A value that is neither true nor false is reported as such and is not taken for a missing
    // --force.
    refused({"project-new", "--force", "maybe"}, "force must be true or false.");
    // Saving makes no folders: the parent of the given path has to exist.
    refused({"project-save", "~/nowhere/cut"},
            QStringLiteral("The folder ") + editor.path(QStringLiteral("nowhere")) + " does not exist.");
    // The extension is added to a path without one, and the project takes its name from the file:
    // "~/cut" becomes cut.vsl and "cut".
    const EditorProcess::Outcome cut = ok({"project-save", "~/cut"});
    EXPECT_EQ(firstLine(cut), QStringLiteral("Saved."));
    EXPECT_EQ(
        cut.view().text(),
        JSONValue::object({{"path", editor.path(QStringLiteral("cut.vsl"))}, {"project", "cut"}}).text());
    // Once a file is known, a save without a path goes back to it.
    ok({"track-add", "audio"});
    EXPECT_EQ(ok({"project-save"}).view()["path"], JSONValue(editor.path(QStringLiteral("cut.vsl"))));
    EXPECT_EQ(status()["file"], JSONValue(editor.path(QStringLiteral("cut.vsl"))));
    // The new project must not inherit cut.vsl as its file, or the next plain save would overwrite
    // it.
    const JSONValue reset = ok({"project-new", "--force", "true"}).view();
    EXPECT_EQ(reset["project"], JSONValue("Untitled"));
    EXPECT_TRUE(reset["file"].isNull());

    ok({"workspace", "~/New/Shorts"});
    // An edited project without a file also stops project-new when a workspace is set. Saving it
    // to "~/scratch" clears the way for the calls that follow.
    ok({"track-add", "audio"});
    refused({"project-new", "Demo"}, "The project was not created.");
    ok({"project-save", "~/scratch"});
    refused({"project-new"}, "name is required.");
    // Canvas and structure are checked before anything is made, so after both refusals there is no
    // Demo folder. That also leaves the name free for the project created next.
    refused({"project-new", "Demo", "--canvas", "3:2"}, "No canvas 3:2. Use 9:16, 16:9, 1:1 or 4:5.");
    refused({"project-new", "Demo", "--structure", "sitcom"},
            "No structure sitcom. One of: talking-head, tutorial, montage, before-after, listicle.");
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("Demo"))));

    // The canvas can be given as a word: "square" comes back as the ratio 1:1.
    const EditorProcess::Outcome demo = ok({"project-new", "Demo", "--canvas", "square", "--brief", "A cat"});
    EXPECT_EQ(firstLine(demo), QStringLiteral("Created Demo in ") + project(QStringLiteral("Demo")) + ".");
    EXPECT_EQ(demo.view()["ratio"], JSONValue("1:1"));
    // A name already taken is not an error. The new project gets the next free number, in its name
    // and in its folder alike.
    const EditorProcess::Outcome second = ok({"project-new", "Demo"});
    EXPECT_EQ(firstLine(second),
              QStringLiteral("Created Demo 2 in ") + project(QStringLiteral("Demo 2")) + ".");

    // The project made last is listed first, and "open" marks the one in the editor.
    const JSONValue listed = ok({"projects"}).view();
    EXPECT_EQ(listed["workspace"], JSONValue(shorts()));
    const JSONValue::Array &entries = *listed["projects"].elements();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0)["name"], JSONValue("Demo 2"));
    EXPECT_EQ(entries.at(0)["open"], JSONValue(true));
    EXPECT_EQ(entries.at(1)["name"], JSONValue("Demo"));
    EXPECT_EQ(entries.at(1)["open"], JSONValue(false));
    EXPECT_EQ(entries.at(1)["folder"], JSONValue(project(QStringLiteral("Demo"))));
    // The time of saving is in UTC to the second, such as 2001-02-03T04:05:06Z.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"))
                    .match(*entries.at(0)["saved"].string())
                    .hasMatch())
        << entries.at(0)["saved"].text().toStdString();

    // Left unsaved on purpose. Between workspace projects a switch saves the open one instead of
    // refusing, so on its return Demo 2 must have three tracks: the two it began with and this
    // one.
    ok({"track-add", "text"});
    // The name is matched without regard to case: "demo" opens Demo.
    const JSONValue opened = ok({"project-open", "demo"}).view();
    EXPECT_EQ(opened["project"], JSONValue("Demo"));
    EXPECT_EQ(opened["folder"], JSONValue(project(QStringLiteral("Demo"))));
    EXPECT_EQ(opened["workspace"], JSONValue(shorts()));
    EXPECT_EQ(ok({"project-open", "~/New/Shorts/projects/Demo 2"}).view()["tracks"].elements()->size(), 3)
        << "the text track was saved before Demo opened";

    // A project that is listed by its folder but cannot be read is a failure of another kind than
    // an unknown name. Neither may close what is open, so Demo 2 is still there afterwards.
    QDir().mkpath(project(QStringLiteral("Broken")));
    QFile broken(project(QStringLiteral("Broken/project.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not a project");
    broken.close();
    EXPECT_EQ(run({"project-open", "Broken"}).exitCode, 1);
    refused({"project-open", "Nothing"},
            "No project Nothing. `projects` lists the workspace; otherwise give a "
            "path to a project.json or .vsl file.");
    EXPECT_EQ(status()["project"], JSONValue("Demo 2"));

    const EditorProcess::Outcome saved = ok({"project-save"});
    EXPECT_EQ(saved.view()["path"], JSONValue(project(QStringLiteral("Demo 2/project.json"))));
    // For a workspace project a path means a copy: later saves still go to its own project.json.
    // The extension counts in capitals too, so no second one is added to copy.VSL.
    const EditorProcess::Outcome copy = ok({"project-save", "~/copy.VSL"});
    EXPECT_EQ(firstLine(copy), QStringLiteral("Saved a copy. The project itself stays in the workspace."));
    EXPECT_EQ(copy.view()["path"], JSONValue(editor.path(QStringLiteral("copy.VSL"))));
    EXPECT_EQ(status()["file"], JSONValue(project(QStringLiteral("Demo 2/project.json"))));

    // A file outside the workspace opens as a project without a folder of its own.
    const JSONValue loose = ok({"project-open", "~/cut.vsl"}).view();
    EXPECT_EQ(loose["project"], JSONValue("cut"));
    EXPECT_TRUE(loose["folder"].isNull());

    ok({"project-new", "Lesson", "--structure", "tutorial"});
    EXPECT_TRUE(QFileInfo::exists(project(QStringLiteral("Lesson/template.json"))))
        << "the structure is applied and kept as the project's template";
}

TEST_F(ProjectToolsInTheEditor, useFootageInPlaceOrCopyIt)
{
    refused({"media-folders"}, "Set up a workspace folder first.");
    ok({"workspace", "~/New/Shorts"});
    EXPECT_EQ(ok({"media-folders"}).standardOutput.trimmed(), "[]");

    const QString footage = editor.path(QStringLiteral("Footage"));
    const QString stock = editor.path(QStringLiteral("Stock"));
    QDir().mkpath(footage);
    QDir().mkpath(stock);
    fixtures::mediaCopy(QStringLiteral("four-seconds.mp4"), footage + QStringLiteral("/a.mp4"));
    fixtures::mediaCopy(QStringLiteral("three-seconds.mp4"), footage + QStringLiteral("/b.mp4"));
    fixtures::mediaCopy(QStringLiteral("photo.png"), stock + QStringLiteral("/still.png"));
    // A folder holding library.db beside "originals" is taken for a library. The database can be
    // empty here, as its presence is enough. Adding the inner folder puts its parent Lib on the
    // list, with a guide.
    QDir().mkpath(editor.path(QStringLiteral("Lib/originals")));
    QFile database(editor.path(QStringLiteral("Lib/library.db")));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();

    // The relative name is resolved against the client's working folder, as the full path in the
    // refusal shows.
    refused({"media-folders", "--add", "ten-seconds.mp4"},
            fixtures::media(QStringLiteral("ten-seconds.mp4")) + " is not a folder.");
    ok({"media-folders", "--add", "~/Footage"});
    ok({"media-folders", "--add", "~/Stock/"});
    const JSONValue folders = ok({"media-folders", "--add", "~/Lib/originals"}).view();
    ASSERT_EQ(folders.elements()->size(), 3) << folders.text().toStdString();
    EXPECT_EQ(folders.elements()->at(0).text(),
              JSONValue::object({{"path", footage}, {"exists", true}}).text());
    EXPECT_EQ(folders.elements()->at(2).text(),
              JSONValue::object({{"path", editor.path(QStringLiteral("Lib"))},
                                 {"exists", true},
                                 {"library", true},
                                 {"guide", editor.path(QStringLiteral("Lib/CLAUDE.md"))}})
                  .text());
    // Adding a folder twice leaves one entry, so the count stays at 3.
    EXPECT_EQ(ok({"media-folders", "--add", "~/Footage"}).view().elements()->size(), 3);
    EXPECT_EQ(ok({"media-folders", "--remove", "~/Lib"}).view().elements()->size(), 2);
    refused({"media-folders", "--remove", "~/Lib"},
            editor.path(QStringLiteral("Lib")) + " is not a media folder.");

    ok({"project-new", "Demo"});
    const QString media = project(QStringLiteral("Demo/media"));
    // The source lies in none of the media folders, so the file is copied into the project.
    const JSONValue copied = ok({"media-import", "ten-seconds.mp4"}).view();
    EXPECT_EQ(copied.elements()->at(0)["copied"], JSONValue(true));
    EXPECT_EQ(copied.elements()->at(0)["path"], JSONValue(media + QStringLiteral("/ten-seconds.mp4")));
    // Importing the same file again reuses that copy; the folder must not gain a second one under
    // another name.
    ok({"media-import", "ten-seconds.mp4"});
    EXPECT_EQ(filesIn(media), QStringList {QStringLiteral("ten-seconds.mp4")});
    // A file inside a media folder is used where it lies. "copied" is then left out of the reply,
    // not set to false.
    const JSONValue inPlace = ok({"media-import", "~/Footage/a.mp4"}).view();
    EXPECT_EQ(inPlace.elements()->at(0)["path"], JSONValue(footage + QStringLiteral("/a.mp4")));
    EXPECT_TRUE(inPlace.elements()->at(0)["copied"].isNull());
    ok({"media-import", "~/Footage/b.mp4"});
    ok({"media-import", "~/Stock/still.png"});
    // One video is Demo, and its two files are a.mp4 and b.mp4. The photo comes from Stock and
    // does not count.
    refused({"media-folders", "--remove", "~/Footage"},
            "1 video still uses 2 files from Footage. Pass --consolidate to copy them into the videos first, "
            "or --force to remove anyway.");
    refused({"media-folders", "--remove", "~/Footage", "--consolidate", "perhaps"},
            "consolidate must be true or false.");

    // A second project using the same photo. Files are counted for each video, so one still.png
    // used by Demo and Other is reported as 2 videos and 2 files.
    ok({"project-new", "Other"});
    ok({"media-import", "~/Stock/still.png"});
    refused(
        {"media-folders", "--remove", "~/Stock"},
        "2 videos still use 2 files from Stock. Pass --consolidate to copy them into the videos first, or "
        "--force to remove anyway.");
    // Forcing takes the folder off the list and touches nothing else: the photo stays on disk, and
    // no copy of it is put into the project.
    const JSONValue forced = ok({"media-folders", "--remove", "~/Stock", "--force", "true"}).view();
    EXPECT_EQ(forced.elements()->size(), 1);
    EXPECT_TRUE(QFile::exists(stock + QStringLiteral("/still.png")));
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("Other/media/still.png"))));

    // Other is the open project now, so this shows that consolidating reaches Demo while it is
    // closed. Its two clips join the file copied earlier. The photo is missing from the list
    // because Stock was removed by force, without copying.
    const JSONValue consolidated
        = ok({"media-folders", "--remove", "~/Footage", "--consolidate", "true"}).view();
    EXPECT_EQ(consolidated.text(), QStringLiteral("[]"));
    EXPECT_EQ(filesIn(media), (QStringList {"a.mp4", "b.mp4", "ten-seconds.mp4"}));
    EXPECT_TRUE(QFile::exists(footage + QStringLiteral("/a.mp4")));

    // Adding is done before removing, so the folder ends up off the list. The other way round it
    // would stay on it.
    const JSONValue both = ok({"media-folders", "--add", "~/Footage", "--remove", "~/Footage"}).view();
    EXPECT_EQ(both.text(), QStringLiteral("[]"));
}

TEST_F(ProjectToolsInTheEditor, aFileTheImporterRefusesIsNeverCopiedIntoTheProject)
{
    ok({"workspace", "~/New/Shorts"});
    ok({"project-new", "Demo"});
    // A good clip comes first: it gives clip-replace a v1:1 to aim at, and its copy is the one
    // file the media folder may hold at the end.
    ok({"clip-add", "v1", "--path", "four-seconds.mp4", "--duration", "1"});
    QFile notes(editor.path(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("shot list");
    notes.close();
    // Three tools bring a file into a project, and each has to refuse it before copying. A copy
    // made first would be left behind as notes.txt.
    const QStringList calls[] = {
        {"clip-add", "v1", "--path", "~/notes.txt"},
        {"media-import", "~/notes.txt"},
        {"clip-replace", "v1:1", "--path", "~/notes.txt"},
    };
    for (const QStringList &call : calls)
        refused(call, "notes.txt is not a supported video, image, or audio file.");
    EXPECT_EQ(filesIn(project(QStringLiteral("Demo/media"))),
              QStringList {QStringLiteral("four-seconds.mp4")});
}

TEST_F(ProjectToolsInTheEditor, earlierToolsShowTheWorkspaceSide)
{
    ok({"workspace", "~/New/Shorts"});
    ok({"project-new", "Demo"});
    const JSONValue shown = status();
    EXPECT_EQ(shown["file"], JSONValue(project(QStringLiteral("Demo/project.json"))));
    EXPECT_EQ(shown["folder"], JSONValue(project(QStringLiteral("Demo"))));
    EXPECT_EQ(shown["workspace"], JSONValue(shorts()));

    ok({"clip-add", "v1", "--path", "four-seconds.mp4", "--duration", "1"});
    // Without a path the export goes to the project's own exports folder, under the project's name
    // with the date and time, so a later export gets a name of its own.
    const EditorProcess::Outcome exported = ok({"export"});
    const QStringList exports = filesIn(project(QStringLiteral("Demo/exports")));
    ASSERT_EQ(exports.size(), 1) << exported.standardOutput.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Demo-\\d{8}-\\d{6}\\.mp4$")).match(exports.first()).hasMatch())
        << exports.first().toStdString();
}

TEST_F(ProjectToolsInTheEditor, failuresOfTheWorkspaceFilesLeaveNothingHalfDone)
{
    ok({"workspace", "~/New/Shorts"});
    // A plain file sits where the project's folder would go. The call has to fail and leave the
    // untitled project open.
    QFile blocker(project(QStringLiteral("Blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const EditorProcess::Outcome blocked = run({"project-new", "Blocked"});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(blocked.standardError.contains("Blocked")) << blocked.standardError.toStdString();
    EXPECT_EQ(status()["project"], JSONValue("Untitled"));

    ok({"project-new", "Demo"});
    ok({"project-new", "Other"});
    // The edit comes after the file is replaced, so its own save a second later fails too and the
    // project is still unsaved however slowly the clients run.
    const QString document = project(QStringLiteral("Other/project.json"));
    // With a folder at the document's path no save can replace it, whatever rights the user
    // running the test has.
    ASSERT_TRUE(QFile::remove(document));
    ASSERT_TRUE(QDir().mkpath(document));
    ok({"track-add", "text"});
    // Opening Demo would first save Other. As that fails, the switch is called off, and Other
    // keeps its three tracks, the unsaved one among them.
    const EditorProcess::Outcome unsaved = run({"project-open", "Demo"});
    EXPECT_EQ(unsaved.exitCode, 1);
    EXPECT_TRUE(unsaved.standardError.startsWith("Could not save Other: "))
        << unsaved.standardError.toStdString();
    EXPECT_EQ(status()["project"], JSONValue("Other"));
    EXPECT_EQ(status()["tracks"].elements()->size(), 3);
    // Changing the workspace also saves the open project first, and stops for the same reason.
    const EditorProcess::Outcome unswitched = run({"workspace", "~/Elsewhere"});
    EXPECT_TRUE(unswitched.standardError.startsWith("Could not save Other: "))
        << unswitched.standardError.toStdString();
    EXPECT_EQ(ok({"workspace"}).view()["path"], JSONValue(shorts()));

    // The same trick on the marker makes each change to the workspace's settings fail.
    const QString marker = shorts() + QStringLiteral("/workspace.json");
    ASSERT_TRUE(QFile::remove(marker));
    ASSERT_TRUE(QDir().mkpath(marker));
    QDir().mkpath(editor.path(QStringLiteral("Footage")));
    const EditorProcess::Outcome unwritable = run({"media-folders", "--add", "~/Footage"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_FALSE(unwritable.standardError.trimmed().isEmpty());
    // The folder must not stay on the list in memory when the marker could not be written, or the
    // editor would show a setting that is gone after a restart.
    EXPECT_EQ(ok({"media-folders"}).standardOutput.trimmed(), "[]");
    const EditorProcess::Outcome about = run({"workspace", "--about", "Reels"});
    EXPECT_EQ(about.exitCode, 1);
    EXPECT_FALSE(about.standardError.trimmed().isEmpty());
}

// The probe and the import refuse a file by one rule and in one sentence, and the import refuses it
// where it lies: the project's media folder, a disk of 256 KiB, is never asked to hold a copy.
TEST_F(ProjectToolsInTheEditor, probeAndImportRefuseAlikeBeforeAnyCopy)
{
    ok({"workspace", "~/New/Shorts"});
    ok({"project-new", "Demo"});
    const QString media = project(QStringLiteral("Demo/media"));
    SmallDisk disk(media);
    // Without the small disk the test would prove nothing about copying, so it stops here and
    // gives the reason.
    ASSERT_TRUE(disk.refusal().isEmpty()) << disk.refusal().toStdString();
    // The resize gives a file its size without writing the bytes. Taking the larger of the two
    // sizes keeps the content whole: with a size of 0 the PNG header would otherwise be cut away.
    const auto write = [&](const QString &name, const QByteArray &bytes, qint64 size) {
        QFile file(editor.path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        ASSERT_TRUE(file.resize(std::max<qint64>(size, bytes.size())));
    };
    // The cast comes before the shift because 1 << 31 does not fit a signed int. The result is 2
    // GiB, so a copy to the 256 KiB disk could not succeed.
    write(QStringLiteral("nothing.mp4"), {}, qint64(1) << 31);
    write(QStringLiteral("huge.png"), pngHeader(30000, 30000), 0);
    // A readable photo under a video's name, which the probe has to refuse.
    fixtures::mediaCopy(QStringLiteral("photo.png"), editor.path(QStringLiteral("still.mp4")));
    // A null sentence means that the wording is not fixed here. The tools must still agree on it.
    const struct
    {
        const char *file;
        const char *sentence;
    } cases[] = {
        {"nothing.mp4", nullptr},
        {"huge.png",
         "Could not prepare huge.png. Its picture, 30000 × 30000 pixels, is larger than a photo may be; "
         "export it smaller first."},
        {"still.mp4", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = QStringLiteral("~/") + QLatin1String(c.file);
        // What the probe prints becomes the expected text for both ways of importing, so the three
        // cannot drift apart. If the probe took the file there would be no sentence to compare,
        // hence the ASSERT.
        const EditorProcess::Outcome probed = run({"probe", path});
        ASSERT_NE(probed.exitCode, 0) << "probe took it: " << probed.standardOutput.toStdString();
        const QString sentence = QString::fromUtf8(probed.standardError).trimmed();
        if (c.sentence)
            EXPECT_EQ(sentence, QString::fromUtf8(c.sentence));
        refused({"media-import", path}, sentence);
        refused({"clip-add", "v1", "--path", path}, sentence);
        // Checked after each file, so that the trace names the one that left something behind.
        EXPECT_EQ(filesIn(media), QStringList {});
    }
}

} // namespace

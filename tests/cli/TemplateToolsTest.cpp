// The template and template-import tools over a real editor state: the open project written out as
// template JSON or to a file, template files added to the open project, and what reel-clone checks
// before a clone starts; each refusal leaves no step, no file and no alert behind.
#include "ToolTest.h"
#include "fixtures/Files.h"
#include "fixtures/PermissionsBind.h"
#include "templates/ReelCloner.h"
#include "templates/Template.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Two slots, a music bed and a text in a favourite nobody has.
const QByteArray plan = R"({"name": "Talking head", "video": [{"name": "Hook", "duration": 3},
    {"name": "Point", "duration": 5}], "audio": [{"name": "Music: bed", "start": 0, "duration": 8}],
    "texts": [{"text": "Watch this", "start": 0, "duration": 2, "style": "Sparkle"}]})";

struct TemplateTools : ToolTest
{
    // Each test gets a folder of its own, which is removed together with the fixture.
    QTemporaryDir files;

    QString file(const QString &name, const QByteArray &bytes) const
    {
        // The file is written at the moment of the call and its full path handed back, so a call
        // can stand directly in an argument list or a table of cases.
        fixtures::writeAll(files.filePath(name), bytes);
        return files.filePath(name);
    }

    // A project of a named slot, a clip of a named medium and a text.
    void openAPlan()
    {
        // The clip points at this asset by id, and the asset's name is what the written plan
        // should show for it. The slot covers 0 to 2 and the clip 2 to 6.25.
        MediaAsset beach = make::asset(MediaKind::video, 20, u"beach"_s);
        open(make::project(
            {make::magnetic(make::track(TrackKind::video, u"Video 1"_s,
                                        {make::placeholder(0, 2, u"Hook"_s), make::clip(beach.id, 2, 4.25)})),
             make::track(TrackKind::text, u"Text 1"_s, {make::text(0.5, 1, u"Sale"_s)})},
            {beach}));
    }

    QString expectedTemplate() const
    {
        // The expected text is built from the template code directly, not through the tool, and
        // from the state at the time of the call, so a project has to be open first.
        return QString::fromUtf8(*Template::fromProject(state.project(), u"Untitled"_s).data());
    }
};

TEST_F(TemplateTools, templatePrintsTheOpenProjectOrWritesItWithALineBreak)
{
    openAPlan();
    const ToolResult printed = call(u"template"_s, {});
    ASSERT_FALSE(printed.isError) << printed.text.toStdString();
    EXPECT_EQ(printed.text, expectedTemplate());
    EXPECT_TRUE(printed.text.contains(u"beach"_s)) << printed.text.toStdString();

    const QString out = files.filePath(u"plan.json"_s);
    // Old content is put there first, so the exact comparison below also proves that the file is
    // replaced and not appended to.
    fixtures::writeAll(out, "old");
    const ToolResult written = call(u"template"_s, {{"out", out}});
    ASSERT_FALSE(written.isError) << written.text.toStdString();
    // The named slot and the clip both count as video, which makes 2.
    EXPECT_EQ(written.text, u"Wrote %1: 2 video, 0 audio, 1 texts."_s.arg(out));
    // The file ends in a line break that the tool's reply does not have.
    EXPECT_EQ(fixtures::readAll(out), (expectedTemplate() + u"\n"_s).toUtf8());
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TemplateTools, templateRefusesAPlaceItCannotWriteAndLeavesNothing)
{
    openAPlan();
    const QString plain = file(u"plain"_s, "not a folder");
    const QString locked = files.filePath(u"locked"_s);
    ASSERT_TRUE(QDir().mkdir(locked));
    // Read and execute without write lets the folder be entered but nothing be created in it. The
    // three places thus fail for different reasons: no parent folder, a parent that is a plain
    // file, and a parent that cannot be written to.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const fixtures::PermissionsBind bound;
    for (const QString &place :
         {files.filePath(u"missing/plan.json"_s), plain + u"/plan.json"_s, locked + u"/plan.json"_s}) {
        const ToolResult refused = call(u"template"_s, {{"out", place}});
        EXPECT_TRUE(refused.isError) << place.toStdString();
        EXPECT_TRUE(refused.text.startsWith(u"Could not write %1: "_s.arg(place)))
            << refused.text.toStdString();
        EXPECT_TRUE(refused.text.endsWith(u"."_s)) << refused.text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(place)) << place.toStdString();
    }
    // Neither the missing folder nor the plain file may be touched by the attempts above.
    EXPECT_FALSE(QFileInfo::exists(files.filePath(u"missing"_s)));
    EXPECT_EQ(fixtures::readAll(plain), "not a folder");
    expectRefused(u"template"_s, {{"out", "plan.json"}}, u"Use an absolute path (or ~/…), not plan.json."_s);
}

TEST_F(TemplateTools, importRefusalsLeaveNoStepAndNoAlert)
{
    // The table's files are written while it is being built, before the first case runs. Messages
    // are compared by their start only, so an entry ending in "is not a template: " leaves the
    // detail after the colon open.
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } cases[] = {
        {{}, u"file is required."_s},
        {{{"file", "plan.json"}, {"here", true}}, u"Use an absolute path (or ~/…), not plan.json."_s},
        {{{"file", file(u"plan.json"_s, plan)}, {"here", "maybe"}}, u"here must be true or false."_s},
        // No workspace: refused before the file is looked at, so a missing one is not mentioned.
        {{{"file", files.filePath(u"gone.json"_s)}},
         u"Without a workspace there is nowhere to start a project; pass --here to add to the open one."_s},
        {{{"file", files.filePath(u"gone.json"_s)}, {"here", true}},
         u"Could not open gone.json: No such file or directory."_s},
        {{{"file", file(u"empty.json"_s, "")}, {"here", true}}, u"empty.json is not a template: "_s},
        {{{"file", file(u"prose.json"_s, "Hook, then the point")}, {"here", true}},
         u"prose.json is not a template: "_s},
        {{{"file", file(u"list.json"_s, "[1, 2]")}, {"here", true}}, u"list.json is not a template: "_s},
        {{{"file", file(u"shape.json"_s, R"({"video": "Hook"})")}, {"here", true}},
         u"shape.json is not a template: "_s},
        {{{"file", file(u"long.json"_s, R"({"video": [{"name": "Hook", "duration": 4000}]})")},
          {"here", true}},
         u"\"Hook\" lasts 4000.0 s; segments are 0.1 to 3600 s."_s},
    };
    for (const auto &refusal : cases) {
        // The snapshot is taken anew for each case, so a case that did change the project would be
        // reported as itself and not blamed on the ones after it.
        const Project before = state.project();
        // The tool's name has an underscore here, where the command line writes template-import.
        const ToolResult result = call(u"template_import"_s, refusal.arguments);
        EXPECT_TRUE(result.isError) << refusal.message.toStdString();
        EXPECT_TRUE(result.text.startsWith(refusal.message)) << result.text.toStdString();
        EXPECT_TRUE(state.project() == before) << result.text.toStdString();
        EXPECT_FALSE(undo().canUndo()) << result.text.toStdString();
        // A refusal belongs in the tool's result alone; an error message set on the state would
        // reach the user as an alert.
        EXPECT_FALSE(state.errorMessage().has_value()) << result.text.toStdString();
    }
}

TEST_F(TemplateTools, importHereAddsToTheOpenProjectAsOneStep)
{
    // There is a video and an audio track but none for text, while the plan brings a text too, so
    // the import has to cope without a ready place for it.
    open(make::project({make::magnetic(make::track(TrackKind::video, u"Video 1"_s)),
                        make::track(TrackKind::audio, u"Audio 1"_s)}));
    // The file comes as a positional argument under "_", and "yes" counts as true for the flag,
    // unlike the "maybe" refused above.
    const ToolResult imported = call(
        u"template_import"_s, {{"_", JSONValue::array({file(u"plan.json"_s, plan)})}, {"here", "yes"}});
    ASSERT_FALSE(imported.isError) << imported.text.toStdString();
    // The plan asks for the style Sparkle, which matches no favorite. That does not fail the
    // import: the text is added in the default style and the first line says so.
    EXPECT_EQ(imported.text.section(u'\n', 0, 0),
              u"Added 2 video placeholders, 1 audio placeholder, 1 text. No text favorite named Sparkle; "
              "used the default."_s);
    // Everything after the first line break is the timeline as it stands once the import is done.
    EXPECT_EQ(imported.text.section(u'\n', 1), Toolbox::timelineJSON(state).pretty());
    // Two slots, an audio placeholder and a text arrive as one step, so a single undo takes them
    // all back.
    EXPECT_EQ(steps(), QStringList {u"Import Template"_s});
    EXPECT_EQ(state.project().videoTracks().first().clips.size(), 2);
    EXPECT_FALSE(state.errorMessage().has_value());
}

TEST_F(TemplateTools, reelCloneNeedsALinkAndAWorkspaceBeforeItStarts)
{
    // The link is checked before the workspace: without a url the missing workspace goes
    // unmentioned, and only the second call gets as far as that check.
    expectRefused(u"reel_clone"_s, {}, u"url is required."_s);
    expectRefused(u"reel_clone"_s, {{"url", "https://example.com/reel/1"}},
                  u"Set up a workspace folder first."_s);
    EXPECT_FALSE(cloner(state).isRunning());
    // An empty link shows that the refused url was never handed to the cloner, beyond its not
    // running.
    EXPECT_TRUE(cloner(state).link().isEmpty());
}

} // namespace

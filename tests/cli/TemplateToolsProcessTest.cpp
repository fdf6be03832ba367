// The template and template-import tools through the real `cli` client against a real editor child
// with a fresh home: a plan written out of one project, added to it again and started as a new
// workspace project that keeps its template, as an assistant moves a structure around.
#include "EditorChild.h"
#include "fixtures/Files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

struct TemplateToolsInTheEditor : EditorChild
{
    // This folder lies inside the workspace that the test sets up only in its second half; until
    // then nothing is looked up here.
    QString projects() const { return editor.path(QStringLiteral("Shorts/projects")); }
};

// The steps build on one another in a single editor child, so their order matters: the first half
// relies on there being no workspace, and the second half reuses the plan file written in the
// first.
TEST_F(TemplateToolsInTheEditor, writeAPlanAddItAgainAndStartAProjectFromIt)
{
    ok({"placeholder-add", "Hook", "--duration", "3"});
    ok({"text-add", "Watch this", "--at", "0.5", "--duration", "2"});
    const EditorProcess::Outcome printed = ok({"template"});
    const Result<JSONValue> plan = JSONValue::parse(printed.standardOutput.toStdString());
    ASSERT_TRUE(plan.ok()) << printed.standardOutput.toStdString();
    EXPECT_EQ((*plan)["name"], JSONValue("Untitled"));
    EXPECT_EQ((*plan)["video"].elements()->at(0)["name"], JSONValue("Hook"));

    // The client's ~ and editor.path() have to name the same home, since the reply is expected to
    // spell out the full path.
    const EditorProcess::Outcome written = ok({"template", "--out", "~/plan.json"});
    EXPECT_EQ(written.standardOutput.trimmed(),
              "Wrote " + editor.path(QStringLiteral("plan.json")).toUtf8() + ": 1 video, 0 audio, 1 texts.");
    // The file matches the client's printed output byte for byte, including any line break at the
    // end.
    EXPECT_EQ(fixtures::readAll(editor.path(QStringLiteral("plan.json"))), printed.standardOutput);
    refused({"template", "--out", "~/nowhere/plan.json"},
            QStringLiteral("Could not write ") + editor.path(QStringLiteral("nowhere/plan.json"))
                + ": No such file or directory.");
    // A failed write must not create the missing folder on the way.
    EXPECT_FALSE(QFileInfo::exists(editor.path(QStringLiteral("nowhere"))));

    refused({"reel-clone"}, "url is required.");
    refused({"reel-clone", "https://example.com/reel/1"}, "Set up a workspace folder first.");
    // The file does not exist either, but the refusal speaks of the workspace, so that check comes
    // first.
    refused({"template-import", "~/missing.json"},
            "Without a workspace there is nowhere to start a project; pass --here to add to the open one.");
    const EditorProcess::Outcome again = ok({"template-import", "~/plan.json", "--here"});
    EXPECT_EQ(firstLine(again), QStringLiteral("Added 1 video placeholder, 1 text."));
    const JSONValue timeline = again.view();
    const JSONValue::Array &tracks = *timeline["tracks"].elements();
    const auto video = std::find_if(tracks.cbegin(), tracks.cend(),
                                    [](const JSONValue &track) { return track["ref"] == JSONValue("v1"); });
    ASSERT_NE(video, tracks.cend());
    // The project's own Hook and the imported one make 1 + 1 = 2 clips on v1; the undo below takes
    // the second away again.
    EXPECT_EQ((*video)["clips"].elements()->size(), 2);
    EXPECT_EQ(firstLine(ok({"undo"})), QStringLiteral("Undid Import Template."));

    fixtures::writeAll(editor.path(QStringLiteral("notes.json")), "Hook, then the point");
    const EditorProcess::Outcome notes = run({"template-import", "~/notes.json", "--here"});
    EXPECT_EQ(notes.exitCode, 1);
    EXPECT_TRUE(notes.standardError.startsWith("notes.json is not a template: "))
        << notes.standardError.toStdString();

    ok({"workspace", "~/Shorts"});
    // The same command is refused here and succeeds once the open project has been saved, so the
    // save has to stay between the two.
    refused({"template-import", "~/plan.json", "Reel"}, "The template was not imported.");
    ok({"project-save", "~/scratch"});
    const EditorProcess::Outcome started = ok({"template-import", "~/plan.json", "Reel"});
    EXPECT_EQ(firstLine(started), QStringLiteral("Created Reel. Added 1 video placeholder, 1 text."));
    const QString kept = projects() + QStringLiteral("/Reel/template.json");
    const Result<JSONValue> keptPlan = JSONValue::parse(fixtures::readAll(kept).toStdString());
    ASSERT_TRUE(keptPlan.ok()) << kept.toStdString();
    // The kept plan takes the new project's name, although the file it came from says "Untitled".
    EXPECT_EQ((*keptPlan)["name"], JSONValue("Reel"));
    EXPECT_TRUE(QFileInfo::exists(projects() + QStringLiteral("/Reel/project.json")));
    // With no name given, the new project falls back on the plan's own, "Untitled".
    EXPECT_EQ(firstLine(ok({"template-import", "~/plan.json"})),
              QStringLiteral("Created Untitled. Added 1 video placeholder, 1 text."));
}

} // namespace

// The reel-clone tool through the real `cli` client against an editor child signed in to the fake
// relay, with the cloner's own yt-dlp stand-in in the child's home: a reel cloned into a new
// workspace project, answered with the project, its analysis, its template and its timeline.
#include "../templates/ReelCloneFixture.h"
#include "EditorChild.h"

#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;
using namespace clonefixture;

namespace {

struct ReelCloneInTheEditor : EditorChild
{
    void SetUp() override
    {
        {
            // The stand-in goes where the child looks: its own home's .local/bin.
            const fixtures::ScopedVariable childHome("HOME", editor.path(QString()).toUtf8());
            ReelCloneTest::fakeYtDlp(u"portrait.mp4"_s, u"{\"title\":\"Dog walk day\",\"duration\":4}"_s);
        }
        relay().answerWith([](const HttpRequest &request) {
            return HttpAnswer::json(200, isDraft(request) ? draftReply() : generateReply(analysisText()));
        });
        editor.setVariable(u"QUENLO_API"_s, relay().base());
        editor.setVariable(u"QUENLO_TOKEN"_s, u"tok"_s);
        EditorChild::SetUp();
    }
};

TEST_F(ReelCloneInTheEditor, aReelBecomesAProjectOfItsOwn)
{
    ok({"workspace", "~/Reels"});
    const EditorProcess::Outcome cloned = ok({"reel-clone", kLink});
    const QString folder = editor.path(u"Reels/projects/Dog walk"_s);
    const QStringList lines = QString::fromUtf8(cloned.standardOutput).split(u'\n');
    ASSERT_GE(lines.size(), 4) << cloned.standardOutput.toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"Cloned into Dog walk (%1). Added "_s.arg(folder)))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], u"Analysis: "_s + folder + u"/reel.json"_s);
    EXPECT_EQ(lines[2], u"Template: "_s + folder + u"/template.json"_s);
    EXPECT_TRUE(QFileInfo::exists(folder + u"/reel.json"_s));
    EXPECT_TRUE(QFileInfo::exists(folder + u"/template.json"_s));
    const Result<JSONValue> timeline = JSONValue::parse(lines.mid(3).join(u'\n').toStdString());
    ASSERT_TRUE(timeline.ok()) << cloned.standardOutput.toStdString();
    EXPECT_EQ(timeline->text(), ok({"timeline"}).view().text());
    EXPECT_EQ(ok({"status"}).view()["project"], JSONValue("Dog walk"));
}

} // namespace

// The reel-clone tool over a real editor state and the cloner's own stand-ins: a second clone
// refused at once while one downloads, the clone window's cancel ending the waiting call, and a
// link the pipeline refuses answered with the cloner's sentence.
#include "../templates/ReelCloneFixture.h"
#include "cli/Toolbox.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace clonefixture;

namespace {

struct ReelCloneTool : ReelCloneTest
{
    const Toolbox toolbox = Toolbox(state);

    ToolResult call(JSONValue::Object arguments)
    {
        return fixtures::await(toolbox.call(u"reel_clone"_s, JSONValue(std::move(arguments)), std::nullopt));
    }
};

QCoro::Task<> callInto(const Toolbox &toolbox, std::optional<ToolResult> &result)
{
    result = co_await toolbox.call(u"reel_clone"_s, JSONValue::object({{"url", kLink}}), std::nullopt);
}

TEST_F(ReelCloneTool, aSecondCloneIsRefusedAtOnceAndACancelEndsTheWaitingCall)
{
    const QString pidFile = temporary.filePath(u"yt-dlp.pid"_s);
    ytDlpScript(u"echo $$ > '%1'\nsleep 60"_s.arg(pidFile));
    const Project before = state.project();
    std::optional<ToolResult> first;
    QCoro::Task<> running = callInto(toolbox, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(pidFile); }, 60000));

    const ToolResult second = call({{"url", "https://example.com/other"}});
    EXPECT_TRUE(second.isError);
    EXPECT_EQ(second.text, u"A reel is already being cloned."_s);
    EXPECT_FALSE(first.has_value());

    reel.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 60000));
    EXPECT_TRUE(first->isError);
    EXPECT_EQ(first->text, u"The reel was not cloned."_s);
    EXPECT_TRUE(state.project() == before);
    EXPECT_TRUE(projects().isEmpty());
}

TEST_F(ReelCloneTool, aLinkThePipelineRefusesIsAnsweredWithTheClonersSentence)
{
    const ToolResult refused = call({{"_", JSONValue::array({"not a reel"})}});
    EXPECT_TRUE(refused.isError);
    EXPECT_EQ(refused.text, u"not a reel is not a link."_s);
    EXPECT_EQ(error(), refused.text);
    EXPECT_FALSE(state.errorMessage().has_value());
    EXPECT_TRUE(projects().isEmpty());
}

} // namespace

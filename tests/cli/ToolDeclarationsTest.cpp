// The program's catalogue keeps to its own declarations: a misspelled option is refused before the
// tool runs, by every tool, with the project left as it was.
#include "ToolTest.h"

namespace {

using ToolDeclarations = ToolTest;

TEST_F(ToolDeclarations, aMisspelledOptionIsRefusedAndChangesNothing)
{
    open(
        make::project({make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 2)})}));
    expectRefused(QStringLiteral("clip-set"), {{"clip", "v1:1"}, {"volumee", 0.5}},
                  QStringLiteral("Unknown option --volumee for clip-set. Run `cli help clip-set`."));
    expectRefused(QStringLiteral("ratio"), {{"ratoi", "16:9"}},
                  QStringLiteral("Unknown option --ratoi for ratio. Run `cli help ratio`."));
    for (const Tool &tool : toolbox.tools()) {
        const ToolResult result = call(tool.name, {{"nosuchoption", 1}});
        EXPECT_EQ(result.text,
                  QStringLiteral("Unknown option --nosuchoption for %1. Run `cli help %1`.")
                      .arg(tool.dashedName()));
    }
}

} // namespace

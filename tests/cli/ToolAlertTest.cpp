// The command line and the window's alert are apart: a tool's refusal is its reply, the alert the
// user reads stays as it was whatever a tool call does, and an alert the window raises while a tool
// waits is never taken for the tool's. A rule refused on the window and on the command line says the
// same sentence, from the command both call.
#include "ToolTest.h"
#include "editor/commands/TrackCommands.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/RefusalAlert.h"
#include "fixtures/LoadedMedia.h"
#include "media/clips/ClipCommands.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using ToolAlert = ToolTest;

const QString kEarlier = QStringLiteral("An earlier alert.");

TEST_F(ToolAlert, aToolCallLeavesTheAlertTheUserReadsAsItWas)
{
    // The first bar has no room after it for a copy; the last one has.
    open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1")),
                        make::subtitles(QStringLiteral("Subtitles"),
                                        {make::bar(2, 3, QStringLiteral("one")),
                                         make::bar(3.2, 5, QStringLiteral("two"))})}));
    int actions = 0;
    showRefusal(state, Error {kEarlier}, ErrorAction {QStringLiteral("Fix"), [&] { ++actions; }});
    const struct
    {
        QString tool;
        JSONValue::Object arguments;
        std::optional<QString> refusal;
    } calls[] = {
        {"track_set", {{"track", "v1"}, {"name", "Main"}}, std::nullopt},
        {"clip_duplicate", {{"clip", "s1:1"}}, "No room after this bar to duplicate it."},
        {"clip_duplicate", {{"clip", "s1:2"}}, std::nullopt},
        {"track_remove", {{"track", "s1"}}, std::nullopt},
        {"track_remove", {{"track", "v1"}}, "A project needs at least one track."},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.tool.toStdString());
        const ToolResult result = call(c.tool, c.arguments);
        EXPECT_EQ(result.isError, c.refusal.has_value()) << result.text.toStdString();
        if (c.refusal)
            EXPECT_EQ(result.text, *c.refusal);
        EXPECT_EQ(state.errorMessage(), kEarlier);
        ASSERT_TRUE(state.errorAction().has_value());
    }
    state.errorAction()->perform();
    EXPECT_EQ(actions, 1);
}

// The window raises its alert while an open the command line awaits is still under way: here in
// the very stretch in which the open ends, as the project takes its new place, where a reader of
// the shared alert could not tell the two apart. The tool answers with its own outcome, and the
// alert stays the window's.
TEST_F(ToolAlert, anAlertTheWindowRaisesDuringAnAwaitedToolCallStaysTheWindows)
{
    const MediaAsset movie = loadedmedia::imported(state, QStringLiteral("ten-seconds.mp4"));
    open(make::project({make::track(TrackKind::video, {make::clip(movie.id, 0, 2)})}, {movie}));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString document = QDir(folder.path()).filePath(QStringLiteral("Trip.vsl"));
    ASSERT_TRUE(write(state, QUrl::fromLocalFile(document)));
    resetToUntitled(state);

    const QString window = QStringLiteral("The window's alert.");
    bool raisedDuringTheCall = false;
    const QMetaObject::Connection raising
        = QObject::connect(&state.projectURL, &ObservedSignals::changed, &state, [&] {
              raisedDuringTheCall = true;
              showRefusal(state, Error {window});
          });
    const ToolResult opened = call(QStringLiteral("project_open"), {{"project", document}});
    QObject::disconnect(raising);
    EXPECT_TRUE(raisedDuringTheCall);
    EXPECT_FALSE(opened.isError) << opened.text.toStdString();
    EXPECT_EQ(state.projectURL(), QUrl::fromLocalFile(document));
    EXPECT_EQ(state.errorMessage(), window);
}

// The window runs the command and raises what it returns; the command line calls the same
// command through its tool. Each rule's refusal reads the same on both roads.
TEST_F(ToolAlert, aRuleRefusedOnTheWindowAndTheCommandLineSaysTheSame)
{
    const struct
    {
        const char *rule;
        Project project;
        QString tool;
        JSONValue::Object arguments;
        std::function<Result<void>(AppState &)> window;
    } rules[] = {
        {"the last track stays",
         make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))}),
         "track_remove",
         {{"track", "v1"}},
         [](AppState &s) { return removeTrack(s, s.project().tracks.first().id, LockedRemoval::allowed); }},
        {"a copy of a bar needs room after it",
         make::project({make::subtitles(
             QStringLiteral("Subtitles"),
             {make::bar(2, 3, QStringLiteral("one")), make::bar(3.2, 5, QStringLiteral("two"))})}),
         "clip_duplicate",
         {{"clip", "s1:1"}},
         [](AppState &s) {
             s.selectedCaption.set(s.project().tracks.first().subtitles->bars.first().id);
             return duplicateSelection(s);
         }},
    };
    for (const auto &rule : rules) {
        SCOPED_TRACE(rule.rule);
        open(rule.project);
        state.errorMessage.set(std::nullopt);
        showRefusal(state, rule.window(state));
        ASSERT_TRUE(state.errorMessage().has_value());
        expectRefused(rule.tool, rule.arguments, *state.errorMessage());
    }
}

} // namespace

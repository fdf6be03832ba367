// The view family: frames, contact sheets, playhead, selection, history and export. This file holds
// the family's list, the frame tool and what the picture tools share.
#include "ViewTools.h"
#include "cli/ToolFamilies.h"
#include "cli/Toolbox.h"
#include "model/Try.h"

#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StateShell.h"
#include "export/FrameRenderer.h"
#include "media/Preview.h"
#include "model/text/TimeFormat.h"
#include "platform/UndoManager.h"
#include "subtitles/CaptionCommands.h"
#include "texts/CanvasContent.h"
#include "viewer/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace {

// The width used when the call gives none, and the limits a given one is held to. The help text in
// frameTool repeats 360 and 1080 as plain words, so they have to be changed together.
constexpr int kFrameWidth = 360;
constexpr int kNarrowestFrame = 90;
constexpr int kWidestFrame = 1080;
// A clip selected from the command line shows a moment this far into it at most.
constexpr double kSelectedClipLead = 0.5;

// A coroutine, so args is taken by value: it must still be there after the wait for the renderer,
// when the caller's own copy may be gone. The state is only referenced and has to outlive the
// task.
QCoro::Task<Result<ToolResult>> frame(AppState &state, ToolArgs args)
{
    CO_TRY_LET(const double at, Toolbox::requiredTime(state, args, QStringLiteral("at")));
    // A width of 50 becomes 90, 2000 becomes 1080, and 359.6 rounds to 360. Out of range is
    // corrected, not refused.
    const int pixels = ViewTools::wholeWithin(args.number(QStringLiteral("width")), kFrameWidth,
                                              kNarrowestFrame, kWidestFrame);
    // Lets the renderer ask for the text and captions at a given time. It is a local of the
    // coroutine, so it stays alive across the co_await below.
    const auto items = [&state](double time) { return canvasItems(state, time); };
    CO_TRY_LET(const QImage image, co_await FrameRenderer::frame(state, at, pixels, items));
    // Not const, unlike the image above, so that the bytes can be moved into the result without a
    // copy.
    CO_TRY_LET(QByteArray png, FrameRenderer::png(image));
    const QString text
        = QStringLiteral("Frame at %1 of %2.")
              .arg(TimeFormat::timecode(at, true), TimeFormat::timecode(ViewTools::pieceLength(state), true));
    // The picture goes back as bytes next to the text; no file is written here and the out
    // argument is not read.
    co_return ToolResult {text, {std::move(png)}, false};
}

Result<ToolResult> seek(AppState &state, const ToolArgs &args)
{
    TRY_LET(const double at, Toolbox::requiredTime(state, args, QStringLiteral("at")));
    // Held to the piece: with a length of 12 seconds, 20 goes to 12 and -3 goes to 0. A length of
    // 0 sends every time to 0.
    preview(state).seek(std::min(std::max(at, 0.0), ViewTools::pieceLength(state)));
    // Comes after the seek so that playback starts from the new place. Leaving play out, or giving
    // false, makes no call to the player, so nothing here pauses a running one.
    if (args.flag(QStringLiteral("play")).value_or(false))
        preview(state).player.play(false, false);
    // Both values are read back from the preview, so the reply tells where the playhead ended up
    // and not what was asked for.
    return ToolResult::json(
        JSONValue::object({{QStringLiteral("playhead"), Toolbox::thousandths(preview(state).currentTime())},
                           {QStringLiteral("playing"), preview(state).isPlaying()}}));
}

Result<ToolResult> selectClip(AppState &state, const Toolbox::ClipRef &found)
{
    const Clip &clip = found.clip;
    selectionState(state).select(clip.id);
    // The playhead stays put when it is already inside the clip. Otherwise it goes half a second
    // in, or to the middle of a clip shorter than a second: a start of 10 gives 10.5 for a length
    // of 4, and 10.3 for a length of 0.6. The middle keeps the target inside a very short clip.
    if (!clip.covers(preview(state).currentTime()))
        preview(state).seek(clip.timelineStart + std::min(clip.length() / 2, kSelectedClipLead));
    return ToolResult::json(Toolbox::clipJSON(state, clip, found.track));
}

// A caption bar wins over a clip; a target that is neither is refused in the clip's words.
Result<ToolResult> select(AppState &state, const ToolArgs &args)
{
    const QString target = args.required(QStringLiteral("target"));
    // Tested before any lookup and in any letter case, so "None" clears the selection too and
    // never reaches the resolvers.
    if (target.toLower() == QLatin1String("none")) {
        selectionState(state).deselect();
        return ToolResult {QStringLiteral("Nothing selected."), {}, false};
    }
    // A failure here is not reported; it only means the target is tried as a clip next.
    if (const Result<Toolbox::BarRef> bar = Toolbox::resolveBar(state, target)) {
        selectCaption(state, bar->bar.id, bar->track.id);
        return ToolResult::json(Toolbox::barJSON(state, bar->bar, bar->track, false));
    }
    TRY_LET(const Toolbox::ClipRef clip, Toolbox::resolveClip(state, target));
    return selectClip(state, clip);
}

Result<ToolResult> appShow(AppState &state)
{
    bringUpProjectWindow(state);
    return ToolResult {QStringLiteral("Vistrel is in front."), {}, false};
}

// One step of the history either way; the name is read before the step runs, while it still names
// the step. An empty history is an answer, not a failure.
enum class Direction { back, forward };

Result<ToolResult> walkHistory(AppState &state, Direction direction)
{
    // A const reference, good for asking what can be undone; the step itself goes through the
    // document state below.
    const UndoManager &history = documentState(state).undoManager();
    const bool back = direction == Direction::back;
    if (!(back ? history.canUndo() : history.canRedo()))
        return ToolResult {
            back ? QStringLiteral("Nothing to undo.") : QStringLiteral("Nothing to redo."), {}, false};
    QString name = back ? history.undoActionName() : history.redoActionName();
    // A step without a name still has to make a sentence: the reply then reads "Undid the last
    // change." or "Redid the change."
    if (name.isEmpty())
        name = back ? QStringLiteral("the last change") : QStringLiteral("the change");
    if (back)
        documentState(state).undo();
    else
        documentState(state).redo();
    const QString verb = back ? QStringLiteral("Undid ") : QStringLiteral("Redid ");
    return ToolResult::json(Toolbox::statusJSON(state), verb + name + QLatin1Char('.'));
}

// One maker for both tools, which differ only in name, help text and direction. The direction is
// captured by value because the parameter is gone by the time the tool runs.
Tool historyTool(AppState &state, const QString &name, const QString &description, Direction direction)
{
    return Tool::immediate(name, description, {}, {},
                           [&state, direction](const ToolArgs &) { return walkHistory(state, direction); });
}

} // namespace

int ViewTools::wholeWithin(std::optional<double> value, int fallback, int lower, int upper)
{
    if (!value)
        return fallback;
    // Rounding and limiting are done in double and the cast comes last, so a huge value such as
    // 1e12 is cut to upper before it could overflow an int. Halves round away from zero, and lower
    // must not exceed upper.
    return int(std::clamp(std::round(*value), double(lower), double(upper)));
}

JSONValue ViewTools::outParameter()
{
    return ToolSchema::prop(
        QStringLiteral("string"),
        QStringLiteral(
            "Where to write the PNG (default: cache/frames in the workspace, else the temp folder)."));
}

// A missing start or end stays an empty optional, while a time that can't be read is an error and
// ends the call. The two are not compared here, so a caller can't assume that start comes before
// end.
Result<ViewTools::GivenSpan> ViewTools::givenSpan(const AppState &state, const ToolArgs &args)
{
    TRY_LET(const std::optional<double> start, Toolbox::time(state, args, QStringLiteral("start")));
    TRY_LET(const std::optional<double> end, Toolbox::time(state, args, QStringLiteral("end")));
    return GivenSpan {start, end};
}

// The longer of picture and sound: 8 seconds of video under 11.5 seconds of audio gives 11.5. It
// is the upper limit for seek and the total named in the frame tool's reply.
double ViewTools::pieceLength(const AppState &state)
{
    return std::max(documentState(state).project().videoDuration(),
                    documentState(state).project().audioDuration());
}

// Filled in by hand where most tools here use Tool::immediate, because its run gives back a task
// to be awaited and not a finished result.
Tool ViewTools::frameTool(AppState &state)
{
    Tool tool {
        QStringLiteral("frame"),
        QStringLiteral("The picture at a time, with text and captions drawn on, written as a PNG (--out, "
                       "default in the cache). Cheap; use it to check a moment."),
        {
            {QStringLiteral("at"), ToolSchema::time(QStringLiteral("The time to render."))},
            {QStringLiteral("width"),
             ToolSchema::prop(QStringLiteral("integer"),
                              QStringLiteral("Pixels wide (default 360, max 1080)."))},
            {QStringLiteral("out"), ViewTools::outParameter()},
        },
        {QStringLiteral("at")},
        {},
        {}};
    // The lambda is a plain function that starts the coroutine and passes it everything it needs.
    // Were it a coroutine itself, its capture would be reached through the lambda object, which
    // might be gone when the task resumes.
    tool.run = [&state](ToolArgs args) { return frame(state, std::move(args)); };
    // Rendering only reads the project.
    tool.changesProject = false;
    return tool;
}

// The closures keep a reference to state, which must outlive the list. Undo and redo are plain
// immediate tools since they do change the project, while app_show is wrapped in
// Tool::leavingProject because it only raises the window.
QList<Tool> ToolFamilies::viewTools(AppState &state)
{
    return {
        ViewTools::frameTool(state),
        ViewTools::contactSheetTool(state),
        Tool::immediate(
            QStringLiteral("seek"),
            QStringLiteral(
                "Move the app's playhead so the user sees that moment (optionally start playing)."),
            {{QStringLiteral("at"), ToolSchema::time(QStringLiteral("Where to go."))},
             {QStringLiteral("play"),
              ToolSchema::prop(QStringLiteral("boolean"), QStringLiteral("Start playing from there."))}},
            {QStringLiteral("at")}, [&state](const ToolArgs &args) { return seek(state, args); }),
        Tool::immediate(
            QStringLiteral("select"),
            QStringLiteral("Select a clip or subtitle bar in the app (its sidebar opens), or "
                           "clear the selection with \"none\"."),
            {{QStringLiteral("target"),
              ToolSchema::prop(QStringLiteral("string"), QStringLiteral("v1:2, s1:3, an id, or none."))}},
            {QStringLiteral("target")}, [&state](const ToolArgs &args) { return select(state, args); }),
        Tool::leavingProject(Tool::immediate(QStringLiteral("app_show"),
                                             QStringLiteral("Bring the Vistrel window to the front."), {}, {},
                                             [&state](const ToolArgs &) { return appShow(state); })),
        historyTool(state, QStringLiteral("undo"),
                    QStringLiteral("Undo the last change (yours or the user's)."), Direction::back),
        historyTool(state, QStringLiteral("redo"), QStringLiteral("Redo the last undone change."),
                    Direction::forward),
        ViewTools::exportTool(state),
    };
}

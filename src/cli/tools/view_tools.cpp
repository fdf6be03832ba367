// The view family: frames, contact sheets, playhead, selection, history and export. This file holds
// the family's list, the frame tool and what the picture tools share.
#include "ViewTools.h"
#include "cli/ToolFamilies.h"
#include "cli/Toolbox.h"

#include "editor/AppState.h"
#include "editor/FrameRenderer.h"
#include "model/TimeFormat.h"
#include "texts/CanvasContent.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFrameWidth = 360;
constexpr int kNarrowestFrame = 90;
constexpr int kWidestFrame = 1080;

QCoro::Task<Result<ToolResult>> frame(AppState &state, ToolArgs args)
{
    const Result<std::optional<double>> at = Toolbox::time(state, args, QStringLiteral("at"));
    if (!at)
        co_return at.error();
    if (!*at)
        co_return Error {QStringLiteral("at is required.")};
    const Result<std::optional<double>> width = args.double_(QStringLiteral("width"));
    if (!width)
        co_return width.error();
    const int pixels = ViewTools::wholeWithin(*width, kFrameWidth, kNarrowestFrame, kWidestFrame);
    const Result<QImage> image = co_await FrameRenderer::frame(
        state, **at, pixels, [&state](double time) { return canvasItems(state, time); });
    if (!image)
        co_return image.error();
    Result<QByteArray> png = FrameRenderer::png(*image);
    if (!png)
        co_return png.error();
    const QString text = QStringLiteral("Frame at %1 of %2.")
                             .arg(TimeFormat::timecode(**at, true),
                                  TimeFormat::timecode(ViewTools::pieceLength(state), true));
    co_return ToolResult {text, {std::move(png).value()}, false};
}

} // namespace

int ViewTools::wholeWithin(std::optional<double> value, int fallback, int lower, int upper)
{
    if (!value)
        return fallback;
    return int(std::clamp(std::round(*value), double(lower), double(upper)));
}

JSONValue ViewTools::outParameter()
{
    return ToolSchema::prop(
        QStringLiteral("string"),
        QStringLiteral(
            "Where to write the PNG (default: cache/frames in the workspace, else the temp folder)."));
}

Result<ViewTools::GivenSpan> ViewTools::givenSpan(const AppState &state, const ToolArgs &args)
{
    const Result<std::optional<double>> start = Toolbox::time(state, args, QStringLiteral("start"));
    if (!start)
        return start.error();
    const Result<std::optional<double>> end = Toolbox::time(state, args, QStringLiteral("end"));
    if (!end)
        return end.error();
    return GivenSpan {*start, *end};
}

double ViewTools::pieceLength(const AppState &state)
{
    return std::max(state.project().videoDuration(), state.project().audioDuration());
}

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
    tool.run = [&state](ToolArgs args) { return frame(state, std::move(args)); };
    return tool;
}

QList<Tool> ToolFamilies::viewTools(AppState &state)
{
    return {
        ViewTools::frameTool(state),
        ViewTools::contactSheetTool(state),
        ViewTools::exportTool(state),
    };
}

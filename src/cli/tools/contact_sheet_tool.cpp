// The contact sheet tool: which times, how many columns and how wide, then the stills and the
// sheet. Every refusal comes before the first still is asked for.
#include "ViewTools.h"
#include "cli/ContactSheet.h"
#include "model/Try.h"

#include "editor/state/DocumentState.h"
#include "export/FrameRenderer.h"
#include "model/text/TimeFormat.h"
#include "texts/CanvasContent.h"

#include <QStringList>

#include <algorithm>

namespace {

// The defaults of 4 columns and 240 pixels are repeated in the parameter descriptions at the end
// of the file, so change both together.
constexpr int kColumns = 4;
constexpr int kMostColumns = 8;
constexpr int kCellWidth = 240;
constexpr int kNarrowestCell = 90;
constexpr int kWidestCell = 540;
// The default step: the span in twelfths, but no closer than a quarter second.
constexpr double kDefaultSpread = 12;
// This floor takes over for spans under 3 s (12 × 0.25): a 2 s span would step by about 0.17 s and
// is stepped by 0.25 s instead, giving fewer frames than twelve.
constexpr double kClosestStep = 0.25;

// Timeline seconds. One that comes from spanOf has its start before its end, which the division
// into steps relies on.
struct Span
{
    double start = 0;
    double end = 0;
};

Result<Span> spanOf(const AppState &state, const ToolArgs &args, double duration)
{
    TRY_LET(const ViewTools::GivenSpan given, ViewTools::givenSpan(state, args));
    // The defaults are filled in before the comparison, so one given end is checked against the
    // piece itself: start 12 on a 10 s piece becomes 12 to 10 and is refused.
    const Span span {given.start.value_or(0), given.end.value_or(duration)};
    if (!(span.start < span.end))
        return Error {QStringLiteral("end must be after start.")};
    return span;
}

// The given times as they are, else the span stepped by every.
Result<QList<double>> sheetTimes(const ToolArgs &args, const Span &span)
{
    // Given times win over every and are used in the order they came. An empty list counts as none
    // given and falls through to the stepping.
    if (const std::optional<QList<double>> given = args.numbers(QStringLiteral("times"));
        given && !given->isEmpty()) {
        if (given->size() > ContactSheet::mostFrames)
            return Error {ContactSheet::tooMany(double(given->size()))};
        return *given;
    }
    // A 30 s span without every steps by 2.5 s. A given step is not held to the quarter second;
    // only the limit on the number of frames restrains it.
    const double step = args.number(QStringLiteral("every"))
                            .value_or(std::max((span.end - span.start) / kDefaultSpread, kClosestStep));
    // This has to come before the count, which makes no sense for a zero or negative step. NaN is
    // refused here too.
    if (!(step > 0))
        return Error {QStringLiteral("every must be positive.")};
    // The count stays a double until it has been compared with the limit: a step of a billionth of
    // a second over a minute gives about 6e10, more than an int holds. The list of times is built
    // only after that.
    const double count = ContactSheet::frameCount(span.start, span.end, step);
    if (count > ContactSheet::mostFrames)
        return Error {ContactSheet::tooMany(count)};
    return ContactSheet::times(span.start, span.end, step);
}

// Takes the times from the stills and not from the request, so the text names the frames that are
// on the sheet, in the same order.
QString timesText(const QList<FrameRenderer::Still> &stills)
{
    QStringList texts;
    for (const FrameRenderer::Still &still : stills)
        texts.append(TimeFormat::timecode(still.time, true));
    return texts.join(QStringLiteral(", "));
}

QCoro::Task<Result<ToolResult>> contactSheet(AppState &state, ToolArgs args)
{
    const double duration = ViewTools::pieceLength(state);
    if (!(duration > 0))
        co_return FrameRenderer::nothingOnTimeline();
    CO_TRY_LET(const Span span, spanOf(state, args, duration));
    CO_TRY_LET(const QList<double> times, sheetTimes(args, span));
    ContactSheet::Layout layout;
    // The narrowing is harmless because both ways through sheetTimes keep the list within
    // mostFrames.
    layout.count = int(times.size());
    layout.columns
        = ViewTools::wholeWithin(args.number(QStringLiteral("columns")), kColumns, 1, kMostColumns);
    const int cellWidth = ViewTools::wholeWithin(args.number(QStringLiteral("width")), kCellWidth,
                                                 kNarrowestCell, kWidestCell);
    // The cell's height follows from the project's aspect. The same width goes to the renderer
    // below, so the stills and the cells they are drawn into agree.
    layout.cell = ContactSheet::cellSize(cellWidth, documentState(state).project().aspect);
    // Kept as a named local so that it lives in the coroutine's frame for the whole wait. It is
    // given a time on each call, so every still can get the canvas items of its own moment.
    const auto items = [&state](double time) { return canvasItems(state, time); };
    CO_TRY_LET(const QList<FrameRenderer::Still> stills,
               co_await FrameRenderer::frames(state, times, cellWidth, items));
    const QImage sheet = ContactSheet::draw(stills, layout);
    // A null image has nothing to encode, so it is reported here before the PNG step.
    if (sheet.isNull())
        co_return Error {QStringLiteral("Could not make the sheet.")};
    CO_TRY_LET(QByteArray png, FrameRenderer::png(sheet));
    // The last value is the length of the whole piece even when only a span of it was sampled, so
    // the reader can tell how much lies outside the sheet.
    const QString text
        = QStringLiteral("%1 frames, left to right then down, at %2. Piece runs %3.")
              .arg(QString::number(stills.size()), timesText(stills), TimeFormat::timecode(duration, true));
    co_return ToolResult {text, {std::move(png)}, false};
}

JSONValue integer(const QString &description)
{
    return ToolSchema::prop(QStringLiteral("integer"), description);
}

} // namespace

Tool ViewTools::contactSheetTool(AppState &state)
{
    const JSONValue times = JSONValue::object({
        {QStringLiteral("type"), QStringLiteral("array")},
        {QStringLiteral("items"), JSONValue::object({{QStringLiteral("type"), QStringLiteral("number")}})},
        {QStringLiteral("description"), QStringLiteral("Exact times instead of every.")},
    });
    Tool tool {
        QStringLiteral("contact_sheet"),
        QStringLiteral("One PNG of many frames, each labeled with its time (--out, default in the cache): "
                       "the fastest way to see a whole edit. Default: 12 frames spread over the piece."),
        {
            {QStringLiteral("out"), outParameter()},
            {QStringLiteral("every"),
             ToolSchema::prop(QStringLiteral("number"), QStringLiteral("Seconds between frames."))},
            {QStringLiteral("times"), times},
            {QStringLiteral("start"), ToolSchema::time(QStringLiteral("First time (default 0)."))},
            {QStringLiteral("end"), ToolSchema::time(QStringLiteral("Last time (default: the end)."))},
            {QStringLiteral("columns"), integer(QStringLiteral("Frames per row (default 4)."))},
            {QStringLiteral("width"), integer(QStringLiteral("Pixels per frame (default 240)."))},
        },
        {},
        {},
        {}};
    tool.run = [&state](ToolArgs args) { return contactSheet(state, std::move(args)); };
    // Making a sheet places and edits nothing, unlike the clip tools above, which leave this flag
    // at its default.
    tool.changesProject = false;
    return tool;
}

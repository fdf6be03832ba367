// The read family: status, timeline, media, probe, favorites and guide. They change nothing and
// register no undo step; all but probe answer without waiting, so each sees the state whole.
#include "cli/ToolFamilies.h"
#include "cli/Toolbox.h"
#include "model/Try.h"

#include "editor/state/DocumentState.h"
#include "media/StyleStores.h"
#include "styles/StyleStore.h"
#include "workspace/assistant/EditorGuide.h"

namespace {

// Answers questions about the open project, the saved looks and files on disk by turning the
// current state into JSON. Each request reads the state afresh when it runs, through a reference
// captured when the tools were built, so the state must outlive them. The shared Toolbox helpers
// do the formatting, and the functions here mainly choose what goes into a reply. With no track
// named the whole timeline is returned; a name that cannot be resolved is an error and does not
// fall back to the whole.
Result<ToolResult> timeline(const AppState &state, const ToolArgs &args)
{
    const std::optional<QString> reference = args.string(QStringLiteral("track"));
    if (!reference)
        return ToolResult::json(Toolbox::timelineJSON(state));
    TRY_LET(const Track track, Toolbox::resolveTrack(state, *reference));
    return ToolResult::json(Toolbox::trackJSON(state, track, Toolbox::Contents::listed));
}

// Goes through the assets in the order assetsByName gives them. A project without media yields an
// empty array, not an error.
Result<ToolResult> media(const AppState &state)
{
    JSONValue::Array views;
    for (const MediaAsset &asset : Toolbox::assetsByName(documentState(state).project()))
        views.append(Toolbox::assetJSON(state, asset));
    return ToolResult::json(views);
}

// Serves both text and caption looks, since both stores hand out the same style type. The default
// is marked by comparing ids, so a style that merely looks the same as the default is not flagged.
JSONValue looksOf(const StyleStore &store)
{
    JSONValue::Array views;
    for (const CaptionStyle &style : store.styles())
        views.append(Toolbox::styleJSON(style, style.id == store.defaultStyleID()));
    return views;
}

// Built by hand rather than with Tool::immediate because its handler has to wait for the file to
// be inspected. It takes no state: the answer depends on the file alone.
Tool probeTool()
{
    Tool tool {
        QStringLiteral("probe"),
        QStringLiteral("Inspect a media file on disk before using it: kind, duration, size, frame "
                       "rate, whether it has sound, HDR."),
        {{QStringLiteral("path"),
          ToolSchema::prop(QStringLiteral("string"),
                           QStringLiteral("Absolute path (or ~/…) of a video, photo or audio file."))}},
        {QStringLiteral("path")},
        {},
        {}};
    // This lambda is itself a coroutine, so it must stay without captures: captures live in the
    // closure, which may be gone when the coroutine resumes. The arguments are passed by value and
    // are kept in its frame.
    tool.run = [](ToolArgs args) -> QCoro::Task<Result<ToolResult>> {
        const QString path = args.required(QStringLiteral("path"));
        CO_TRY_LET(const QUrl location, args.resolve(path));
        co_return co_await Toolbox::probe(location);
    };
    return tool;
}

} // namespace

// Assembles the family. The handlers given to Tool::immediate return a finished result and cannot
// suspend.
QList<Tool> ToolFamilies::readTools(AppState &state)
{
    QList<Tool> tools {
        Tool::immediate(
            QStringLiteral("status"),
            QStringLiteral("The open project: name, path, duration, playhead, selection, and every "
                           "track with its clip count. Start here."),
            {}, {}, [&state](const ToolArgs &) { return ToolResult::json(Toolbox::statusJSON(state)); }),
        Tool::immediate(
            QStringLiteral("timeline"),
            QStringLiteral("Every track with every clip (ref, id, start/end, source in/out, text and "
                           "position) or every subtitle bar. Optionally one track."),
            {{QStringLiteral("track"),
              ToolSchema::prop(QStringLiteral("string"),
                               QStringLiteral("Only this track (v1, a1, t1, s1, a name or an id)."))}},
            {}, [&state](const ToolArgs &args) { return timeline(state, args); }),
        Tool::immediate(QStringLiteral("media"),
                        QStringLiteral("The media files the project uses (name, path, kind, duration, size, "
                                       "uses). Files from the workspace's media folders are used in place; "
                                       "anything else was copied into the project's media/ folder (copied: "
                                       "true)."),
                        {}, {}, [&state](const ToolArgs &) { return media(state); }),
        probeTool(),
        Tool::immediate(
            QStringLiteral("favorites"),
            QStringLiteral("The saved looks: text favorites (for text-add / text-set) and caption "
                           "styles (for captions-style), with font, size and colors."),
            {}, {},
            [&state](const ToolArgs &) {
                return ToolResult::json(JSONValue::object({
                    {QStringLiteral("text"), looksOf(textStyles(state))},
                    {QStringLiteral("captions"), looksOf(captionStyles(state))},
                }));
            }),
        Tool::immediate(
            QStringLiteral("guide"),
            QStringLiteral("The editing guide: how tracks, clips, text and captions behave, how "
                           "refs and times are written, and a working method."),
            {}, {}, [](const ToolArgs &) { return ToolResult {Workspace::howTheEditorWorks(), {}, false}; }),
    };
    // Applied to the whole list at the end, so a tool added above is marked as not changing the
    // project without having to remember it.
    for (Tool &tool : tools)
        tool.changesProject = false;
    return tools;
}

// The template family: the canvas ratio, templates and reel cloning. Changing the canvas is the
// editor's own ratio command, so an unchanged canvas registers no step.
#include "cli/ToolFamilies.h"

#include "editor/AppState.h"
#include "editor/ClipCommands.h"
#include "model/AspectPreset.h"
#include "render/CompositionBuilder.h"

namespace {

JSONValue canvasJSON(AspectPreset aspect)
{
    const QSizeF size = CompositionBuilder::defaultRenderSize(aspect);
    return JSONValue::object({
        {QStringLiteral("ratio"), Aspect::ratioLabel(aspect)},
        {QStringLiteral("width"), size.width()},
        {QStringLiteral("height"), size.height()},
    });
}

Result<ToolResult> ratio(AppState &state, const ToolArgs &args)
{
    if (const std::optional<QString> word = args.string(QStringLiteral("to"))) {
        const std::optional<AspectPreset> aspect = Aspect::named(*word);
        if (!aspect)
            return Error {QStringLiteral("No canvas called ") + *word
                          + QStringLiteral(". Use 9:16, 16:9, 1:1 or 4:5.")};
        setAspect(state, *aspect);
    }
    return ToolResult::json(canvasJSON(state.project().aspect));
}

} // namespace

QList<Tool> ToolFamilies::templateTools(AppState &state)
{
    return {
        Tool::immediate(
            QStringLiteral("ratio"),
            QStringLiteral("Show or change the canvas: 9:16 (default), 16:9, 1:1 or 4:5. Everything keeps "
                           "its normalized placement; exports follow."),
            {{QStringLiteral("to"),
              ToolSchema::prop(QStringLiteral("string"), QStringLiteral("9:16, 16:9, 1:1 or 4:5."),
                               QStringList {QStringLiteral("9:16"), QStringLiteral("16:9"),
                                            QStringLiteral("1:1"), QStringLiteral("4:5")})}},
            {}, [&state](const ToolArgs &args) { return ratio(state, args); }, {QStringLiteral("to")}),
    };
}

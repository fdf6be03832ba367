#include "Toolbox.h"

#include "editor/AppState.h"

QString Toolbox::describe(const AppState &state, const Clip &clip)
{
    if (clip.text)
        return QStringLiteral("text \u201C") + clip.text->title() + QStringLiteral("\u201D");
    if (clip.placeholderName)
        return QStringLiteral("placeholder \u201C") + *clip.placeholderName + QStringLiteral("\u201D");
    const auto asset = state.project().assets.constFind(clip.assetID);
    if (asset != state.project().assets.constEnd())
        return asset->displayName;
    return QStringLiteral("clip");
}

/*
 * Finds words for a clip by trying the clip's own text and placeholder name before the project's
 * media, so those two need no asset lookup.
 */
#include "media/clips/ClipDescription.h"

QString clipDescription(const Project &project, const Clip &clip)
{
    if (clip.text)
        return QStringLiteral("text \u201C") + clip.text->title() + QStringLiteral("\u201D");
    if (clip.placeholderName)
        return QStringLiteral("placeholder \u201C") + *clip.placeholderName + QStringLiteral("\u201D");
    const auto asset = project.assets.constFind(clip.assetID);
    if (asset != project.assets.constEnd())
        return asset->displayName;
    return QStringLiteral("clip");
}

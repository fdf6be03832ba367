// Text favourites: looks kept in the text favourite store, applied to a text as one step, saved
// from a text and matched against it. Saving is no edit of the project, so a lock is no obstacle.

#include "editor/AppState.h"
#include "model/TextTrimming.h"

#include "styles/StyleStore.h"

namespace {

std::optional<CaptionStyle> textStyleOf(const Project &project, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    if (!at)
        return std::nullopt;
    const std::optional<TextOverlay> &text = project.tracks.at(at->track).clips.at(at->clip).text;
    return text ? std::optional<CaptionStyle>(text->style) : std::nullopt;
}

} // namespace

void AppState::applyTextFavorite(const QUuid &clipID, const QUuid &favoriteID)
{
    for (const CaptionStyle &favorite : textStyles().styles()) {
        if (favorite.id == favoriteID) {
            const CaptionStyle look = favorite;
            updateText(clipID, QStringLiteral("Apply Favorite"), false,
                       [&look](TextOverlay &text) { text.style = look; });
            return;
        }
    }
}

std::optional<CaptionStyle> AppState::saveTextFavorite(const QUuid &clipID, const QString &name)
{
    std::optional<CaptionStyle> favorite = textStyleOf(project(), clipID);
    if (!favorite)
        return std::nullopt;
    favorite->id = QUuid::createUuid();
    const QString trimmed = trimmedSpacesAndTabs(name);
    favorite->name = textStyles().uniqueName(trimmed.isEmpty() ? QStringLiteral("Favorite") : trimmed);
    textStyles().upsert(*favorite);
    return favorite;
}

bool AppState::textMatches(const QUuid &clipID, const CaptionStyle &favorite) const
{
    std::optional<CaptionStyle> look = textStyleOf(project(), clipID);
    if (!look)
        return false;
    look->id = favorite.id;
    look->name = favorite.name;
    return *look == favorite;
}

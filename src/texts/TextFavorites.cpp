#include "TextFavorites.h"

#include "TextCommands.h"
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

void applyTextFavorite(AppState &state, const QUuid &clipID, const QUuid &favoriteID)
{
    for (const CaptionStyle &favorite : state.textStyles().styles()) {
        if (favorite.id == favoriteID) {
            const CaptionStyle look = favorite;
            updateText(state, clipID, QStringLiteral("Apply Favorite"), false,
                       [&look](TextOverlay &text) { text.style = look; });
            return;
        }
    }
}

std::optional<CaptionStyle> saveTextFavorite(AppState &state, const QUuid &clipID, const QString &name)
{
    std::optional<CaptionStyle> favorite = textStyleOf(state.project(), clipID);
    if (!favorite)
        return std::nullopt;
    favorite->id = QUuid::createUuid();
    const QString trimmed = trimmedSpacesAndTabs(name);
    favorite->name = state.textStyles().uniqueName(trimmed.isEmpty() ? QStringLiteral("Favorite") : trimmed);
    state.textStyles().upsert(*favorite);
    return favorite;
}

bool textMatches(const AppState &state, const QUuid &clipID, const CaptionStyle &favorite)
{
    std::optional<CaptionStyle> look = textStyleOf(state.project(), clipID);
    if (!look)
        return false;
    look->id = favorite.id;
    look->name = favorite.name;
    return *look == favorite;
}

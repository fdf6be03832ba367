/*
 * Moves looks between texts and the favourite store: textLook() reads a clip's style, which saving
 * and matching both build on, while applying goes through updateText().
 */
#include "TextFavorites.h"

#include "TextCommands.h"
#include "editor/state/DocumentState.h"
#include "media/StyleStores.h"
#include "model/text/TextTrimming.h"
#include "styles/StyleStore.h"

// An id the store doesn't hold changes nothing and still returns success.
Result<void> applyTextFavorite(AppState &state, const QUuid &clipID, const QUuid &favoriteID)
{
    for (const CaptionStyle &favorite : textStyles(state).styles()) {
        if (favorite.id == favoriteID) {
            const CaptionStyle look = favorite;
            return updateText(state, clipID, QStringLiteral("Apply Favorite"), false,
                              [&look](TextOverlay &text) { text.style = look; });
        }
    }
    return {};
}

std::optional<CaptionStyle> saveTextFavorite(AppState &state, const QUuid &clipID, const QString &name)
{
    std::optional<CaptionStyle> favorite = textLook(state, clipID);
    if (!favorite)
        return std::nullopt;
    // An applied favourite leaves its own id in the text's style, so without a new one the copy
    // would go to upsert() under that favourite's id.
    favorite->id = QUuid::createUuid();
    const QString trimmed = trimmedSpacesAndTabs(name);
    favorite->name = textStyles(state).uniqueName(trimmed.isEmpty() ? QStringLiteral("Favorite") : trimmed);
    textStyles(state).upsert(*favorite);
    return favorite;
}

bool textMatches(const AppState &state, const QUuid &clipID, const CaptionStyle &favorite)
{
    return looksMatch(textLook(state, clipID), favorite);
}

std::optional<CaptionStyle> textLook(const AppState &state, const QUuid &clipID)
{
    const Project &project = documentState(state).project();
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    if (!at)
        return std::nullopt;
    const std::optional<TextOverlay> &text = project.tracks.at(at->track).clips.at(at->clip).text;
    return text ? std::optional<CaptionStyle>(text->style) : std::nullopt;
}

bool looksMatch(const std::optional<CaptionStyle> &look, const CaptionStyle &favorite)
{
    if (!look)
        return false;
    // Overwriting id and name on a copy leaves the comparison to the remaining fields: a style
    // named "Title" and the same one named "Favorite" match.
    CaptionStyle named = *look;
    named.id = favorite.id;
    named.name = favorite.name;
    return named == favorite;
}

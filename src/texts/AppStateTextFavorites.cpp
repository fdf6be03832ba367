// Text favourites: looks kept in the text favourite store, applied to a text as one step, saved
// from a text and matched against it. Saving is no edit of the project, so a lock is no obstacle.

#include "editor/AppState.h"

#include "styles/StyleStore.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Spaces and tabs go from both ends; line breaks stay.
QString trimmedOfBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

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
    const QString trimmed = trimmedOfBlanks(name);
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

#pragma once

// Text favourites: looks kept in the state's text favourite store, applied to a text as one step,
// saved from a text and matched against it. Saving is no edit of the project, so a lock is no
// obstacle to it; applying is a text edit (TextCommands.h) and follows its rules.
//
// Threads: main thread, like the state.

#include "model/Result.h"
#include "model/overlays/CaptionStyle.h"

#include <QString>
#include <QUuid>

#include <optional>

class AppState;

// The text takes the favourite's whole style, its id and name included.
Result<void> applyTextFavorite(AppState &state, const QUuid &clipID, const QUuid &favoriteID);
// Stores a copy of the text's look under a free name ("Favorite" for a blank one).
std::optional<CaptionStyle> saveTextFavorite(AppState &state, const QUuid &clipID, const QString &name);
// The text has the favourite's look, whatever their ids and names.
bool textMatches(const AppState &state, const QUuid &clipID, const CaptionStyle &favorite);
// The text's look; none when the project holds no such text.
std::optional<CaptionStyle> textLook(const AppState &state, const QUuid &clipID);
// textMatches for a look found once and held against many favourites: no look matches none.
bool looksMatch(const std::optional<CaptionStyle> &look, const CaptionStyle &favorite);

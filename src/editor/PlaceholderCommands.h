#pragma once

// Placeholders ("slots"): adding, naming and noting them, the one under the playhead, filling one
// with a clip dragged onto it, and the replacement question that this and the import ask. Each
// edit is one named step; a refusal returns the sentence saying why, or nothing changes silently.
//
// Threads: main thread; a replacement waits for its question and then works on the project as it
// is by then.

#include "ReplaceQuestion.h"
#include "model/Result.h"

#include <QCoroTask>
#include <QString>
#include <QUuid>

#include <optional>

class AppState;

// A 3-second slot on the given track, else the active one, else the first unlocked video track;
// at the given time, else the playhead. Selects it.
Result<void> addPlaceholder(AppState &state, const std::optional<QUuid> &trackID = std::nullopt,
                            std::optional<double> time = std::nullopt);
// Spaces and tabs are trimmed, line breaks kept; locked tracks are no obstacle.
void renamePlaceholder(AppState &state, const QUuid &clipID, const QString &name);
// Trimmed of spaces and line breaks; an empty note removes it.
void setPlaceholderNote(AppState &state, const QUuid &clipID, const QString &note);
// The name of the slot shown on top at the playhead.
std::optional<QString> currentPlaceholder(const AppState &state);
// Moves a clip dragged onto a slot into it, after the question when one is needed.
QCoro::Task<Result<void>> replacePlaceholder(AppState &state, QUuid placeholderID, QUuid sourceClipID);
// Asks through the dialog service only when the answer is not obvious.
QCoro::Task<ReplaceChoice> askReplacement(AppState &state, ReplaceQuestion question);

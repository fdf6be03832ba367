/*
 * Turns a command's error into the alert's fields. windowSentence visits the kind of refusal and
 * picks one of the sentence overloads, or keeps the error's own message where the kind has no
 * window wording. Both forms of showRefusal that take an Error meet in raise, which writes the
 * alert unless the refusal was passed over. A command still running is detached, and its outcome
 * takes the same road once it ends.
 */
#include "editor/state/RefusalAlert.h"

#include "editor/state/AlertState.h"
#include "editor/state/StatePointer.h"
#include "platform/process/Async.h"

namespace {

QString sentence(const refusal::TrackLocked &locked)
{
    const QString name = locked.track.isEmpty() ? QStringLiteral("This track") : locked.track;
    return name + QStringLiteral(" is locked. Unlock it from its header, panel or context menu to edit it.");
}

QString sentence(const refusal::NoRoom &room)
{
    const QString onTrack = QStringLiteral("No room on ") + room.track;
    switch (room.what) {
    case refusal::NoRoom::For::clip:
        return onTrack + QStringLiteral(" for ") + room.name + QLatin1Char('.');
    case refusal::NoRoom::For::placeholder:
        return onTrack + QStringLiteral(" for a placeholder here.");
    // Leaves the switch for the return below it, so a value outside the cases still gets a
    // sentence.
    case refusal::NoRoom::For::text:
        break;
    }
    return onTrack + QStringLiteral(" for text here.");
}

QString sentence(const refusal::NoMediaTrack &)
{
    return QStringLiteral("Add a video or audio track first.");
}

void raise(AppState &state, const QString &heading, const Error &refusal, std::optional<ErrorAction> action)
{
    if (refusal.is<refusal::PassedOver>())
        return;
    AlertState &alert = alertState(state);
    // Set even when empty, so a button left by an earlier alert goes. The message is set last,
    // when the action, detail and heading already belong to it.
    alert.errorAction.set(std::move(action));
    alert.errorDetail.set(refusal.detail);
    alert.errorHeading.set(heading);
    alert.errorMessage.set(windowSentence(refusal));
}

// Both parameters are taken by value, so they live in the coroutine's frame across the wait; a
// reference to the state could dangle by then.
QCoro::Task<> awaitAndShow(StatePointer state, QCoro::Task<Result<void>> command)
{
    const Result<void> outcome = co_await std::move(command);
    if (state)
        showRefusal(*state, outcome);
}

} // namespace

QString windowSentence(const Error &error)
{
    return std::visit(
        [&error]<class Kind>(const Kind &kind) {
            // Decided at compile time: a further kind of refusal needs its own sentence overload
            // or a place in this condition.
            if constexpr (std::is_same_v<Kind, std::monostate> || std::is_same_v<Kind, refusal::PassedOver>)
                return error.message;
            else
                return sentence(kind);
        },
        error.refusal);
}

void showRefusal(AppState &state, const Error &refusal, std::optional<ErrorAction> action)
{
    raise(state, QString(), refusal, std::move(action));
}

void showRefusal(AppState &state, const QString &heading, const Error &refusal)
{
    raise(state, heading, refusal, std::nullopt);
}

void showRefusalWhenDone(AppState &state, QCoro::Task<Result<void>> command)
{
    Async::detach(awaitAndShow(&state, std::move(command)));
}

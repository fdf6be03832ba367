/*
 * Writes a refused command's sentence into the alert state, at once or after a detached task has
 * awaited the command.
 */
#include "RefusalAlert.h"

#include "AlertState.h"
#include "StatePointer.h"
#include "platform/Async.h"

namespace {

QCoro::Task<> awaitAndShow(StatePointer state, QCoro::Task<Result<void>> command)
{
    const Result<void> outcome = co_await std::move(command);
    // The state can end while the command is awaited, so the pointer is tested again here.
    if (state)
        showRefusal(*state, outcome);
}

} // namespace

void showRefusal(AppState &state, const Error &refusal, std::optional<ErrorAction> action)
{
    // The message is set last, so whoever reacts to it finds this refusal's action and detail
    // already in place.
    alertState(state).errorAction.set(std::move(action));
    alertState(state).errorDetail.set(refusal.detail);
    alertState(state).errorMessage.set(refusal.message);
}

void showRefusalWhenDone(AppState &state, QCoro::Task<Result<void>> command)
{
    Async::detach(awaitAndShow(&state, std::move(command)));
}

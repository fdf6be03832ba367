#include "editor/state/RefusalAlert.h"

#include "editor/state/AlertState.h"
#include "editor/state/StatePointer.h"
#include "platform/Async.h"

namespace {

void raise(AppState &state, const QString &heading, const Error &refusal, std::optional<ErrorAction> action)
{
    AlertState &alert = alertState(state);
    alert.errorAction.set(std::move(action));
    alert.errorDetail.set(refusal.detail);
    alert.errorHeading.set(heading);
    alert.errorMessage.set(refusal.message);
}

QCoro::Task<> awaitAndShow(StatePointer state, QCoro::Task<Result<void>> command)
{
    const Result<void> outcome = co_await std::move(command);
    if (state)
        showRefusal(*state, outcome);
}

} // namespace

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

#include "RefusalAlert.h"

#include "AppState.h"
#include "platform/Async.h"

#include <QPointer>

namespace {

QCoro::Task<> awaitAndShow(QPointer<AppState> state, QCoro::Task<Result<void>> command)
{
    const Result<void> outcome = co_await std::move(command);
    if (state)
        showRefusal(*state, outcome);
}

} // namespace

void showRefusal(AppState &state, const Error &refusal, std::optional<ErrorAction> action)
{
    state.errorAction.set(std::move(action));
    state.errorMessage.set(refusal.message);
}

void showRefusalWhenDone(AppState &state, QCoro::Task<Result<void>> command)
{
    Async::detach(awaitAndShow(&state, std::move(command)));
}

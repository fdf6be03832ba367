#include "Toolbox.h"

#include "editor/AppState.h"

namespace {

void clearAlert(AppState &state)
{
    state.errorMessage.set(std::nullopt);
    state.errorAction.set(std::nullopt);
}

} // namespace

Result<void> Toolbox::capturingError(AppState &state, const std::function<void()> &command)
{
    clearAlert(state);
    command();
    const std::optional<QString> message = state.errorMessage();
    clearAlert(state);
    if (message)
        return Error {*message};
    return {};
}

QCoro::Task<Result<void>> Toolbox::capturingErrorAwaited(AppState &state,
                                                         std::function<QCoro::Task<>()> command)
{
    clearAlert(state);
    co_await command();
    const std::optional<QString> message = state.errorMessage();
    clearAlert(state);
    if (message)
        co_return Error {*message};
    co_return Result<void> {};
}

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

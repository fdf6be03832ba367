/*
 * Runs a command under an AlertCapture and returns the message it finishes with as an Error, or
 * success when there is none. The awaited form keeps the capture in place until the command's task
 * has completed.
 */
#include "Toolbox.h"

#include "editor/AlertCapture.h"

Result<void> Toolbox::capturingError(AppState &state, const std::function<void()> &command)
{
    AlertCapture capture(state);
    command();
    if (const std::optional<QString> message = capture.finish())
        return Error {*message};
    return {};
}

QCoro::Task<Result<void>> Toolbox::capturingErrorAwaited(AppState &state,
                                                         std::function<QCoro::Task<>()> command)
{
    AlertCapture capture(state);
    co_await command();
    if (const std::optional<QString> message = capture.finish())
        co_return Error {*message};
    co_return Result<void> {};
}

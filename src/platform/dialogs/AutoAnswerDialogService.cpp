/*
 * Passes questions through to the wrapped service, except for one matching alert, which a
 * coroutine of its own answers once the deadline has passed.
 */
#include "platform/dialogs/AutoAnswerDialogService.h"

#include "platform/process/Async.h"

namespace {

// Both parameters are taken by value, so the coroutine keeps its own copies while it waits.
QCoro::Task<int> answerWhenDue(QDeadlineTimer due, int button)
{
    // A timer may end a little early; the answer waits for the moment itself.
    while (!due.hasExpired())
        co_await Async::delay(std::chrono::milliseconds(due.remainingTime() + 1));
    co_return button;
}

} // namespace

AutoAnswerDialogService::AutoAnswerDialogService(std::unique_ptr<DialogService> wrapped, QString button,
                                                 QDeadlineTimer notBefore)
    : m_wrapped(std::move(wrapped))
    , m_button(std::move(button))
    , m_notBefore(notBefore)
{
}

std::unique_ptr<DialogService> AutoAnswerDialogService::release()
{
    return std::move(m_wrapped);
}

QCoro::Task<int> AutoAnswerDialogService::alert(AlertRequest request)
{
    // The position in the request is the answer itself: "Cancel" in {"Save", "Cancel"} gives 1,
    // and a title that is not offered gives -1.
    const qsizetype button = request.buttons.indexOf(m_button);
    if (m_answered || button < 0)
        return m_wrapped->alert(std::move(request));
    // Set before the wait starts, so a second matching alert asked meanwhile already goes to the
    // wrapped service.
    m_answered = true;
    return answerWhenDue(m_notBefore, int(button));
}

QCoro::Task<std::optional<QString>> AutoAnswerDialogService::askText(TextRequest request)
{
    return m_wrapped->askText(std::move(request));
}

QCoro::Task<QStringList> AutoAnswerDialogService::chooseFiles(OpenPanelRequest request)
{
    return m_wrapped->chooseFiles(std::move(request));
}

QCoro::Task<std::optional<QString>> AutoAnswerDialogService::chooseSaveLocation(SavePanelRequest request)
{
    return m_wrapped->chooseSaveLocation(std::move(request));
}

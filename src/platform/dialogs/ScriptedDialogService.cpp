/*
 * Holds a separate queue of prepared answers for each kind of question and one common record of
 * the requests. The answer methods add to the back of a queue; a question is first recorded, then
 * takes the answer at the front of its own queue. An alert therefore never uses up an answer meant
 * for a text question or a panel.
 */
#include "platform/dialogs/ScriptedDialogService.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDialogs, "vistrel.dialogs")

void ScriptedDialogService::answerAlert(const QString &buttonTitle)
{
    m_alerts.enqueue(buttonTitle);
}

void ScriptedDialogService::answerText(std::optional<QString> text)
{
    m_texts.enqueue(std::move(text));
}

void ScriptedDialogService::answerOpen(QStringList paths)
{
    m_opens.enqueue(std::move(paths));
}

void ScriptedDialogService::answerSave(std::optional<QString> path)
{
    m_saves.enqueue(std::move(path));
}

QList<AlertRequest> ScriptedDialogService::alerts() const
{
    QList<AlertRequest> alerts;
    for (const Asked &question : m_asked) {
        if (const auto *alert = std::get_if<AlertRequest>(&question))
            alerts.append(*alert);
    }
    return alerts;
}

int ScriptedDialogService::cancelIndex(const AlertRequest &request)
{
    // An index outside the list falls back to the first button: 5 with two buttons gives 0. An
    // empty list gives 0 as well.
    const int index = request.cancelButton.value_or(0);
    return index >= 0 && index < request.buttons.size() ? index : 0;
}

QCoro::Task<int> ScriptedDialogService::alert(AlertRequest request)
{
    m_asked.append(request);
    int answer = cancelIndex(request);
    if (!m_alerts.isEmpty()) {
        // The scripted title is used up even when the alert does not offer it, so the next alert
        // gets the next title.
        const int chosen = request.buttons.indexOf(m_alerts.dequeue());
        answer = chosen >= 0 ? chosen : answer;
    } else {
        qCInfo(lcDialogs, "Unanswered alert \"%s\": %s", qUtf8Printable(request.title),
               qUtf8Printable(request.buttons.value(answer)));
    }
    co_return answer;
}

QCoro::Task<std::optional<QString>> ScriptedDialogService::askText(TextRequest request)
{
    m_asked.append(request);
    // An empty queue and a queued none look the same to the caller: both cancel.
    co_return m_texts.isEmpty() ? std::nullopt : m_texts.dequeue();
}

QCoro::Task<QStringList> ScriptedDialogService::chooseFiles(OpenPanelRequest request)
{
    m_asked.append(request);
    co_return m_opens.isEmpty() ? QStringList() : m_opens.dequeue();
}

QCoro::Task<std::optional<QString>> ScriptedDialogService::chooseSaveLocation(SavePanelRequest request)
{
    m_asked.append(request);
    co_return m_saves.isEmpty() ? std::nullopt : m_saves.dequeue();
}

/*
 * Keeps the titles of questions still waiting for an answer in the state's projectQuestionsAsked,
 * where waitingProjectQuestion looks after the recovery question.
 */
#include "editor/files/ProjectQuestions.h"

#include "editor/state/AppState.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/StatePointer.h"

QString recoveryQuestionTitle()
{
    return QStringLiteral("Restore unsaved work?");
}

QCoro::Task<int> askAboutProject(AppState &state, AlertRequest question)
{
    const QString title = question.title;
    const StatePointer self(&state);
    state.projectQuestionsAsked.append(title);
    const int answer = co_await state.dialogs().alert(std::move(question));
    // The state may go while the alert waits. Only one entry is removed, so a second question with
    // the same title stays listed.
    if (self)
        self->projectQuestionsAsked.removeOne(title);
    co_return answer;
}

std::optional<QString> waitingProjectQuestion(const AppState &state)
{
    if (sessionHistory(state).recoveryPending())
        return recoveryQuestionTitle();
    if (!state.projectQuestionsAsked.isEmpty())
        return state.projectQuestionsAsked.first();
    return std::nullopt;
}

#pragma once

// Answers questions from a script, in the order they are asked; an unscripted question gets the
// headless policy (the alert's cancel button, a cancelled text question or panel). Every question is recorded
// so that tests can check what was asked.

#include "platform/dialogs/DialogService.h"

#include <QQueue>
#include <variant>

class ScriptedDialogService : public DialogService
{
public:
    using Asked = std::variant<AlertRequest, TextRequest, OpenPanelRequest, SavePanelRequest>;

    // The next alert is answered with the button of this title; a title the alert does not
    // offer gets the cancel button.
    void answerAlert(const QString &buttonTitle);
    // The next text question is confirmed with this text; none cancels it.
    void answerText(std::optional<QString> text);
    void answerOpen(QStringList paths);
    void answerSave(std::optional<QString> path);

    const QList<Asked> &asked() const { return m_asked; }
    // The alerts among the questions asked, in order.
    QList<AlertRequest> alerts() const;

    QCoro::Task<int> alert(AlertRequest request) override;
    QCoro::Task<std::optional<QString>> askText(TextRequest request) override;
    QCoro::Task<QStringList> chooseFiles(OpenPanelRequest request) override;
    QCoro::Task<std::optional<QString>> chooseSaveLocation(SavePanelRequest request) override;

    // The button the headless policy picks.
    static int cancelIndex(const AlertRequest &request);

private:
    QQueue<QString> m_alerts;
    QQueue<std::optional<QString>> m_texts;
    QQueue<QStringList> m_opens;
    QQueue<std::optional<QString>> m_saves;
    QList<Asked> m_asked;
};

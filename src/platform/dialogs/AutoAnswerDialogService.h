#pragma once

// A dialog service put around another for a while, to answer one expected question in the user's
// place: the first alert that offers the given button gets it, no earlier than a set moment. Every
// other question, and any later one offering that button, goes to the wrapped service unchanged.
//
// The wrapper owns the wrapped service until release() hands it back, so taking the wrapper off
// again restores the service exactly as it was. An answer still waiting for its moment touches
// nothing of the wrapper, so the wrapper may go while it waits.

#include "platform/dialogs/DialogService.h"

#include <QDeadlineTimer>

#include <memory>

class AutoAnswerDialogService : public DialogService
{
public:
    AutoAnswerDialogService(std::unique_ptr<DialogService> wrapped, QString button, QDeadlineTimer notBefore);

    // The wrapped service; the wrapper is useless afterwards.
    std::unique_ptr<DialogService> release();

    QCoro::Task<int> alert(AlertRequest request) override;
    QCoro::Task<std::optional<QString>> askText(TextRequest request) override;
    QCoro::Task<QStringList> chooseFiles(OpenPanelRequest request) override;
    QCoro::Task<std::optional<QString>> chooseSaveLocation(SavePanelRequest request) override;

private:
    std::unique_ptr<DialogService> m_wrapped;
    QString m_button;
    QDeadlineTimer m_notBefore;
    bool m_answered = false;
};

#include "app/widgets/dialogs/DialogClosing.h"

#include <QCoreApplication>

DialogClosing::DialogClosing(QDialog *dialog)
    : m_dialog(dialog)
{
}

void DialogClosing::await_suspend(std::coroutine_handle<> waiting)
{
    m_end->waiting = waiting;
    // Both are queued, so the awaiting code never runs inside the dialog's own signal or
    // destructor; the shared end outlives whichever call comes second.
    QObject::connect(
        m_dialog, &QDialog::finished, m_dialog, [end = m_end](int result) { reach(end, result); },
        Qt::QueuedConnection);
    QObject::connect(
        m_dialog, &QObject::destroyed, QCoreApplication::instance(),
        [end = m_end] { reach(end, QDialog::Rejected); }, Qt::QueuedConnection);
}

void DialogClosing::reach(const std::shared_ptr<End> &end, int result)
{
    if (end->reached)
        return;
    end->reached = true;
    end->result = result;
    end->waiting.resume();
}

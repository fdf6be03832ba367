#pragma once

// Awaits the end of a dialog shown with open(): resumes once the dialog has finished, with its
// result, or once it has gone (deleted with its window), with QDialog::Rejected.
//
// Awaiting `finished` through QCoro alone is not enough: its resumption is queued on the dialog,
// so a dialog deleted before that call arrives would leave the question waiting for ever. Here
// the end is queued on the application as well, and whichever arrives first resumes.
//
// Threads: main thread.

#include <QDialog>
#include <QPointer>

#include <coroutine>
#include <memory>

class DialogClosing
{
public:
    explicit DialogClosing(QDialog *dialog);

    bool await_ready() const noexcept { return m_dialog.isNull(); }
    void await_suspend(std::coroutine_handle<> waiting);
    int await_resume() const noexcept { return m_end->result; }

private:
    struct End
    {
        std::coroutine_handle<> waiting;
        int result = QDialog::Rejected;
        bool reached = false;
    };

    static void reach(const std::shared_ptr<End> &end, int result);

    QPointer<QDialog> m_dialog;
    std::shared_ptr<End> m_end = std::make_shared<End>();
};

#pragma once

// The program's prompt: a question answered by typing one line, drawn as its alerts are
// (AlertBox.h). A borderless card with rounded corners in the dark palette, the question as the
// heading, an optional message under it in the secondary tone, the field as the kit's card
// (Fields.h) with its placeholder, and the buttons in their roles: Cancel bordered, the confirming
// one prominent and answering Return; Escape cancels. The window title is the question too, for
// the task list and for tools that find windows by their title.
//
// It is modal over `parent`, which it dims while it shows as a sheet does, or over the whole
// program without one.
//
// Threads: main thread.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kit {

class PromptBox : public QDialog
{
    Q_OBJECT

public:
    struct Question
    {
        QString title;
        // Empty: no line under the heading.
        QString message;
        QString placeholder;
        QString text;
        QString confirmButton;
        QString cancelButton;
    };

    PromptBox(const Question &question, QWidget *parent);

    QString title() const;
    QString message() const;
    // The field's text as it stands.
    QString textValue() const;
    QLineEdit *field() const { return m_field; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_message;
    QLineEdit *m_field;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
};

} // namespace kit

#pragma once

// A note field: borderless, growing from one to four lines as the text wraps. Return
// submits it like a single-line field; Shift+Return starts a new line. Main thread.

#include <QPlainTextEdit>

class NoteEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit NoteEdit(QWidget *parent = nullptr);

    QSize sizeHint() const override;

signals:
    void submitted();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void fitLines();
};

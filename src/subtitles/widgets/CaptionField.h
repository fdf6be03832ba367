#pragma once

// The words field of one bar row: plain text in the system font at 12 px, growing with its text
// from one to four lines and scrolling beyond. Return submits instead of starting a line (a
// caption's lines come from wrapping); the field says when it loses the keyboard focus. Main thread.

#include <QPlainTextEdit>

class CaptionField : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int maxLines = 4;

    explicit CaptionField(QWidget *parent = nullptr);

    // The field's height for `lines` lines of its font.
    static int heightFor(int lines);

signals:
    void submitted();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

#pragma once

// The Clone Reel sheet's link row: the "link" symbol, a borderless field for the reel's link with
// an example as its placeholder, and a clear button while the field holds text, on a faint rounded
// card with a faint border. The sheet enables the field and shows the clear button (setEditable);
// the clear button empties the field.
//
// Threads: main thread.

#include <QWidget>

class QLineEdit;
class QToolButton;

class CloneLinkRow : public QWidget
{
    Q_OBJECT

public:
    explicit CloneLinkRow(QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QToolButton *clearButton() const { return m_clear; }

    // While a clone runs the field is disabled and the clear button hidden.
    void setEditable(bool editable);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_field;
    QToolButton *m_clear;
};

#pragma once

// An on/off switch: a small pill whose knob slides right and fills with the accent colour when
// on. Its text is not drawn (the row beside it carries the title) but names it for tests and
// assistive tools. Only the person's clicks emit clicked(); setChecked() tells nobody.
//
// Threads: main thread.

#include <QAbstractButton>

class SwitchButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SwitchButton(const QString &title, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

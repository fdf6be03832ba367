#pragma once

// The on/off switch: a small pill whose knob slides right and fills with the accent when on. Its
// text is not drawn (the row beside it carries the title, see SwitchRow.h) but names it for tests
// and assistive tools. A click or the space key toggles it; only those emit clicked() and
// toggled(), while setChecked() tells only toggled() listeners, as every checkable button does.
// With keyboard focus it shows an accent ring.
//
// Threads: main thread.

#include <QAbstractButton>

namespace kit {

class Switch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit Switch(const QString &title, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kit

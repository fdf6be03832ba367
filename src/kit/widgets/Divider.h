#pragma once

// A hairline between the parts of a view: one pixel thick, in the border role by default.
//
// Threads: main thread.

#include "kit/Palette.h"

#include <QWidget>

namespace kit {

class Divider : public QWidget
{
public:
    // The line is `length` long, or as long as its layout makes it when `length` is 0.
    explicit Divider(Qt::Orientation orientation, int length = 0, Colour tone = Colour::border,
                     QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Colour m_tone;
};

} // namespace kit

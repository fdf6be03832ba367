#pragma once

// One swatch of a colour row: an 18-point disc of its colour at full opacity with a faint rim of
// the text colour, and, while selected, an accent ring 3 points outside the disc. 24 points square.
//
// Threads: main thread.

#include "model/overlays/RGBAColor.h"

#include <QAbstractButton>

class ColorSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    ColorSwatch(const RGBAColor &color, QWidget *parent = nullptr);

    const RGBAColor &color() const { return m_color; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RGBAColor m_color;
    bool m_selected = false;
};

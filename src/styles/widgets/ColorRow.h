#pragma once

// A titled row of colour swatches and a colour well. Main thread.

#include "Binding.h"
#include "model/RGBAColor.h"

#include <QString>
#include <QWidget>

#include <array>

class ColorRow : public QWidget
{
    Q_OBJECT
public:
    ColorRow(QString title, Binding<RGBAColor> selection, bool supportsOpacity, bool compact,
             QWidget *parent = nullptr);
    static const std::array<RGBAColor, 7> &swatches();
    bool isSelected(const RGBAColor &swatch) const;
    void refresh();

private:
    Binding<RGBAColor> m_selection;
};

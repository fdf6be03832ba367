#include "ColorRow.h"

ColorRow::ColorRow(QString title, Binding<RGBAColor> selection, bool, bool, QWidget *parent)
    : QWidget(parent)
    , m_selection(std::move(selection))
{
    setObjectName(title);
}

const std::array<RGBAColor, 7> &ColorRow::swatches()
{
    static const std::array<RGBAColor, 7> colors {RGBAColor {1, 1, 1, 1}, RGBAColor {0, 0, 0, 1},
                                                  RGBAColor {1, 0.84, 0, 1},  RGBAColor {1, 0.23, 0.19, 1},
                                                  RGBAColor {0.2, 0.78, 0.35, 1}, RGBAColor {0, 0.48, 1, 1},
                                                  RGBAColor {1, 0.18, 0.33, 1}};
    return colors;
}

bool ColorRow::isSelected(const RGBAColor &swatch) const
{
    return m_selection.get() == swatch;
}

void ColorRow::refresh()
{
}

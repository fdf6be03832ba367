#include "FontPopUp.h"

FontPopUp::FontPopUp(Binding<QString> fontName, QWidget *parent)
    : QWidget(parent)
    , m_fontName(std::move(fontName))
{
}

void FontPopUp::refresh()
{
}

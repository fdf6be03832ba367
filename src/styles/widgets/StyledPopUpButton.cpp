#include "StyledPopUpButton.h"

StyledPopUpButton::StyledPopUpButton(StyledMenu menu, QWidget *parent)
    : QWidget(parent)
    , m_menu(std::move(menu))
{
}

void StyledPopUpButton::setMenu(StyledMenu menu)
{
    m_menu = std::move(menu);
}

const StyledMenu &StyledPopUpButton::menu() const
{
    return m_menu;
}

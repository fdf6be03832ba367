#include "PopUpList.h"

#include "PopUpPlacement.h"
#include "ScrollAreas.h"
#include "ThemeStyle.h"

#include <QAbstractItemView>

namespace kit {

PopUpList::PopUpList(QWidget *parent)
    : QComboBox(parent)
{
    useThemeStyle(*this);
    useThinScrollBars(*view());
}

void PopUpList::showPopup()
{
    QComboBox::showPopup();
    // The base class sizes the list by the style's rules, which let a long list run down the
    // whole screen; it is placed again here, at once, before any of it is painted.
    if (QWidget *list = view()->parentWidget(); list && list->isVisible())
        list->setGeometry(popUpFrame(*this, list->size()));
}

} // namespace kit

#include "kit/widgets/popups/PopUpList.h"

#include "kit/widgets/popups/PopUpPlacement.h"
#include "kit/widgets/popups/PopUpRows.h"
#include "kit/widgets/theme/ScrollAreas.h"
#include "kit/widgets/theme/ThemeStyle.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

namespace kit {

PopUpList::PopUpList(QWidget *parent)
    : QComboBox(parent)
{
    useThemeStyle(*this);
    setItemDelegate(new PopUpRowDelegate(this));
    useThinScrollBars(*view());
    // Connected before any caller's slot, so a pull-down shows its title again before they run.
    connect(this, &QComboBox::activated, this, [this] {
        if (isPullDown())
            setCurrentIndex(-1);
    });
}

void PopUpList::setPullDownTitle(const QString &title)
{
    m_pullDownTitle = title;
    setPlaceholderText(title);
    if (!isPullDown()) {
        setMinimumWidth(0);
        return;
    }
    // The list asks for its width in wide letters, more than the title takes; in a narrow pane it
    // may shrink to the title itself, which stays whole.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize titleSize = fontMetrics().size(Qt::TextSingleLine, title);
    setMinimumWidth(style()->sizeFromContents(QStyle::CT_ComboBox, &option, titleSize, this).width());
    // The combo box draws its placeholder faint, as a hint; a pull-down's title is its label.
    QPalette colours = palette();
    colours.setBrush(QPalette::PlaceholderText, colours.buttonText());
    setPalette(colours);
    setCurrentIndex(-1);
}

void PopUpList::keyPressEvent(QKeyEvent *event)
{
    if (!isPullDown()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
    case Qt::Key_F4:
    case Qt::Key_Select:
        showPopup();
        return;
    default:
        event->ignore();
    }
}

void PopUpList::wheelEvent(QWheelEvent *event)
{
    if (isPullDown())
        event->ignore();
    else
        QComboBox::wheelEvent(event);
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

#include "kit/widgets/theme/ThemeStyle.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "kit/widgets/theme/Fields.h"
#include "kit/widgets/theme/ScrollAreas.h"
#include "platform/dialogs/DestructiveRole.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace kit {

namespace {

// The action a menu draws in this item's place, if it is one.
const QAction *menuAction(const QStyleOption &option, const QWidget *widget)
{
    const auto *menu = qobject_cast<const QMenu *>(widget);
    return menu ? menu->actionAt(option.rect.center()) : nullptr;
}

// A pop-up list's title from its leading edge, and the chevron's column at its trailing edge.
constexpr int listPaddingX = Spacing::medium, chevronColumn = 14, chevronInset = 6;

const QStyleOptionComboBox *popUpList(const QStyleOption *option)
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    return combo && !combo->editable ? combo : nullptr;
}

// The frame that a pop-up list's items lie in while it is open.
bool isListPopUp(const QWidget *widget)
{
    return widget && widget->inherits("QComboBoxPrivateContainer");
}

// A line edit with a frame of its own; the fields of spin boxes and editable lists have none.
bool isFramedLineEdit(const QStyleOption &option, const QWidget *widget)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(&option);
    return qobject_cast<const QLineEdit *>(widget) && frame && frame->lineWidth > 0;
}

bool isQuiet(ButtonRole role)
{
    return role == ButtonRole::plain || role == ButtonRole::link;
}

// The button's title colour in its role and state.
QColor titleColour(ButtonRole role, const QStyleOption &option)
{
    if (!(option.state & QStyle::State_Enabled))
        return colour(Colour::textTertiary);
    switch (role) {
    case ButtonRole::prominent:
    case ButtonRole::stop:
        return colour(Colour::bright);
    case ButtonRole::link:
        return colour(option.state & QStyle::State_Sunken ? Colour::accentPressed : Colour::accent);
    case ButtonRole::destructive:
        return colour(Colour::destructive);
    case ButtonRole::plain:
        return option.palette.color(QPalette::ButtonText);
    case ButtonRole::bordered:
    case ButtonRole::segment:
        return colour(Colour::text);
    }
    return colour(Colour::text);
}

QColor panelColour(ButtonRole role, const QStyleOption &option)
{
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    if (role == ButtonRole::prominent) {
        if (!(option.state & QStyle::State_Enabled))
            return colour(Colour::fill, 0.8);
        return colour(pressed ? Colour::accentPressed : Colour::accent);
    }
    if (role == ButtonRole::stop)
        return colour(Colour::destructive, pressed ? 0.7 : 0.9);
    if (role == ButtonRole::segment)
        return colour(pressed ? Colour::fillPressed : Colour::fillSubtle);
    return colour(pressed ? Colour::fillPressed : Colour::fill);
}

} // namespace

ThemeStyle *makeThemeStyle()
{
    return new ThemeStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void useThemeStyle(QWidget &widget)
{
    if (dynamic_cast<const ThemeStyle *>(QApplication::style()))
        return;
    static QPointer<ThemeStyle> shared;
    if (!shared) {
        shared = makeThemeStyle();
        shared->setParent(qApp);
    }
    widget.setStyle(shared);
}

ThemeStyle::ThemeStyle(QStyle *base)
    : QProxyStyle(base)
{
}

// Every menu bar asks for the overflow icon when it is made; Qt's own is a PNG whose reading loads
// all of Qt's image-format plugins, at the start of every window with a menu bar.
QIcon ThemeStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton)
        return Icons::icon(u"chevron.right.2", 14, colour(Colour::textSecondary));
    return QProxyStyle::standardIcon(icon, option, widget);
}

void ThemeStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // A menu lies on the raised surface, so it reads as above the window it opens over; an open
    // pop-up list takes a menu's colours from the style too.
    if (qobject_cast<QMenu *>(widget)) {
        QPalette colours = widget->palette();
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            colours.setColor(role, colour(Colour::raised));
        widget->setPalette(colours);
    }
    // Buttons with a role change their look when hovered only through their fill; Fusion's hover
    // repaint is what makes the pressed state show at once.
    if (qobject_cast<QAbstractButton *>(widget) && hasButtonRole(*widget))
        widget->setAttribute(Qt::WA_Hover);
    // Every list and panel scrolls under the same thin bar, with no arrow buttons.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        useThinScrollBars(*area);
}

void ThemeStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    const bool enabled = option->state & State_Enabled;
    if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        element == CE_MenuItem && item && item->menuItemType == QStyleOptionMenuItem::Separator) {
        drawMenuSeparator(*item, painter);
        return;
    }
    if (element == CE_MenuItem && enabled) {
        const QAction *action = menuAction(*option, widget);
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            item && action && DestructiveRole::isMarked(*action)) {
            drawDestructiveMenuItem(*item, painter, widget);
            return;
        }
    }
    if (element == CE_ShapedFrame && isListPopUp(widget)) {
        drawMenuEdge(*option, painter, 0);
        return;
    }
    // A splitter's handle is the gap between its panes, without the base style's grip dots.
    if (element == CE_Splitter)
        return;
    if (element == CE_HeaderSection || element == CE_HeaderEmptyArea) {
        drawHeaderSection(*option, painter, element == CE_HeaderSection);
        return;
    }
    const bool styled = widget && hasButtonRole(*widget);
    if (element == CE_PushButtonBevel && styled) {
        drawButtonPanel(*option, painter, *widget);
        return;
    }
    if (element == CE_ToolButtonLabel && styled && !isQuiet(buttonRole(*widget))) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
            QStyleOptionToolButton label = *button;
            label.palette.setColor(QPalette::ButtonText, titleColour(buttonRole(*widget), *option));
            QProxyStyle::drawControl(element, &label, painter, widget);
            return;
        }
    }
    if (element == CE_PushButtonLabel && widget && (styled || DestructiveRole::isMarked(*widget))) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            drawButtonLabel(*button, painter, *widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element == PE_FrameMenu) {
        drawMenuEdge(*option, painter, Spacing::radiusControl);
        return;
    }
    if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu *>(widget)) {
        drawMenuCheck(*option, painter);
        return;
    }
    if (element == PE_PanelMenu && isListPopUp(widget)) {
        painter->fillRect(option->rect, colour(Colour::raised));
        return;
    }
    const bool lineEdit = element == PE_PanelLineEdit || element == PE_FrameLineEdit;
    // Every framed text field is the kit's rounded card, focused or not.
    if (widget && (hasFieldFrame(*widget) || (lineEdit && isFramedLineEdit(*option, widget)))
        && (lineEdit || element == PE_Frame)) {
        if (element != PE_FrameLineEdit)
            drawFieldFrame(*option, painter);
        return;
    }
    const bool styled = widget && hasButtonRole(*widget);
    if (styled && element == PE_PanelButtonTool) {
        // A plain symbol button shows only a faint fill while pressed; the other roles draw their
        // panel as a push button of the role does.
        if (!isQuiet(buttonRole(*widget)))
            drawButtonPanel(*option, painter, *widget);
        else if (option->state & State_Sunken)
            paintCard(*painter, QRectF(option->rect), Spacing::radiusControl, colour(Colour::fill));
        return;
    }
    // A button with a role shows keyboard focus on its own edge.
    if (styled && element == PE_FrameFocusRect)
        return;
    // A tool button with a role that opens a menu is its title alone: the corner arrow Fusion
    // adds would sit on a short title. An arrow that is the button's own symbol still shows.
    const auto *tool = qobject_cast<const QToolButton *>(widget);
    if (styled && element == PE_IndicatorArrowDown && tool && tool->arrowType() != Qt::DownArrow)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ThemeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                    QPainter *painter, const QWidget *widget) const
{
    if (const QStyleOptionComboBox *combo = control == CC_ComboBox ? popUpList(option) : nullptr) {
        drawPopUpList(*combo, painter);
        return;
    }
    if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        control == CC_Slider && slider && (slider->subControls & SC_SliderHandle)) {
        QStyleOptionSlider groove = *slider;
        groove.subControls &= ~SC_SliderHandle;
        QProxyStyle::drawComplexControl(control, &groove, painter, widget);
        drawSliderKnob(*slider, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int ThemeStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    // A menu's corners are rounded as a control's, by its mask: no compositor is needed.
    if (hint == SH_Menu_Mask && option && qobject_cast<const QMenu *>(widget)) {
        if (auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returnData)) {
            QPainterPath card;
            card.addRoundedRect(QRectF(option->rect), Spacing::radiusControl, Spacing::radiusControl);
            mask->region = QRegion(card.toFillPolygon().toPolygon());
        }
        return 1;
    }
    // A pop-up list opens as a list beside its control, its rows capped and scrolled, not as a
    // menu over it as tall as all its rows.
    if (hint == SH_ComboBox_Popup)
        return 0;
    // A menu taller than the screen scrolls instead of breaking into columns.
    if (hint == SH_Menu_Scrollable)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect ThemeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                 const QWidget *widget) const
{
    if (control != CC_ComboBox || !popUpList(option))
        return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect bounds = option->rect;
    const int trailing = chevronColumn + chevronInset;
    switch (part) {
    case SC_ComboBoxArrow:
        return visualRect(option->direction, bounds,
                          QRect(bounds.right() + 1 - trailing, bounds.top(), chevronColumn, bounds.height()));
    case SC_ComboBoxEditField:
        return visualRect(option->direction, bounds,
                          bounds.adjusted(listPaddingX, 1, -(trailing + Spacing::xsmall), -1));
    default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
}

QSize ThemeStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                                   const QWidget *widget) const
{
    if (type == CT_ComboBox && popUpList(option)) {
        const int width = contents.width() + listPaddingX + chevronColumn + chevronInset + Spacing::xsmall;
        return {width, std::max(contents.height() + 2 * Spacing::xsmall, int(Spacing::controlHeight))};
    }
    // A section's title gets a row of its own, its text clear of the menu's edge and its items.
    if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option); type == CT_MenuItem
        && item && item->menuItemType == QStyleOptionMenuItem::Separator && !item->text.isEmpty()) {
        const QFontMetrics metrics(font(TextRole::caption, Weight::semibold));
        return {metrics.horizontalAdvance(item->text) + 2 * Spacing::large,
                metrics.height() + 2 * Spacing::small};
    }
    if (type != CT_PushButton || !widget || !hasButtonRole(*widget))
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    const ButtonRole role = buttonRole(*widget);
    if (isQuiet(role))
        return contents;
    if (role == ButtonRole::segment)
        return contents + QSize(2 * Spacing::medium, 2 * Spacing::xsmall);
    const QSize padded = contents + QSize(2 * Spacing::buttonPaddingX, 2 * Spacing::buttonPaddingY);
    return padded.expandedTo(QSize(0, Spacing::controlHeight));
}

void ThemeStyle::drawDestructiveMenuItem(const QStyleOptionMenuItem &item, QPainter *painter,
                                         const QWidget *widget) const
{
    QStyleOptionMenuItem red = item;
    const QColor destructive = colour(Colour::destructive);
    red.palette.setColor(QPalette::Text, destructive);
    red.palette.setColor(QPalette::WindowText, destructive);
    red.palette.setColor(QPalette::ButtonText, destructive);
    red.palette.setColor(QPalette::Highlight, destructive);
    QProxyStyle::drawControl(CE_MenuItem, &red, painter, widget);
}

void ThemeStyle::drawMenuCheck(const QStyleOption &option, QPainter *painter) const
{
    if (!(option.state & State_On))
        return;
    const QColor ink = option.palette.color(
        option.state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    paintCheckMark(*painter, QRectF(option.rect).center(), ink);
}

void ThemeStyle::drawMenuSeparator(const QStyleOptionMenuItem &item, QPainter *painter) const
{
    // Drawn on the menu's own panel: a fill of its own would stand out from the panel and cover
    // the menu's edge where the row meets it, as a section's title at the top does.
    const QRect bounds = item.rect;
    // A section's title ("Where the reel will be seen") in place of the line.
    if (!item.text.isEmpty()) {
        painter->save();
        painter->setFont(font(TextRole::caption, Weight::semibold));
        painter->setPen(colour(Colour::textSecondary));
        painter->drawText(bounds.adjusted(Spacing::large, 0, -Spacing::large, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
        painter->restore();
        return;
    }
    const int y = bounds.center().y();
    painter->fillRect(QRect(bounds.left() + Spacing::medium, y, bounds.width() - 2 * Spacing::medium, 1),
                      colour(Colour::border));
}

void ThemeStyle::drawFieldFrame(const QStyleOption &option, QPainter *painter) const
{
    const QColor edge = colour(option.state & State_HasFocus ? Colour::accent : Colour::separator);
    paintCard(*painter, QRectF(option.rect), Spacing::radiusControl, colour(Colour::field), edge);
}

void ThemeStyle::drawPopUpList(const QStyleOptionComboBox &option, QPainter *painter) const
{
    const bool enabled = option.state & State_Enabled;
    const bool open = option.state & State_On;
    const bool keyboardFocus = (option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange);
    QColor fill = colour(Colour::field);
    if (enabled && (option.state & State_MouseOver))
        fill = colour(Colour::raised);
    const QColor edge = colour(open || keyboardFocus ? Colour::accent : Colour::separator);
    paintCard(*painter, QRectF(option.rect), Spacing::radiusControl, fill, edge);
    const QRect arrow = subControlRect(CC_ComboBox, &option, SC_ComboBoxArrow, nullptr);
    paintChevron(*painter, QRectF(arrow), colour(enabled ? Colour::textSecondary : Colour::textQuaternary));
}

void ThemeStyle::drawSliderKnob(const QStyleOptionSlider &option, QPainter *painter,
                                const QWidget *widget) const
{
    const QRect handle = subControlRect(CC_Slider, &option, SC_SliderHandle, widget);
    const double side = std::min(handle.width(), handle.height()) - 2.0;
    QRectF knob(0, 0, side, side);
    knob.moveCenter(QRectF(handle).center());
    const bool enabled = option.state & State_Enabled;
    const bool pressed = (option.state & State_Sunken) && (option.activeSubControls & SC_SliderHandle);
    const QColor fill = colour(!enabled      ? Colour::textTertiary
                                   : pressed ? Colour::textSecondary
                                             : Colour::bright);
    paintCard(*painter, knob, side / 2, fill, colour(Colour::border));
}

void ThemeStyle::drawHeaderSection(const QStyleOption &option, QPainter *painter, bool section) const
{
    const QRect bounds = option.rect;
    const QColor line = colour(Colour::separator);
    painter->fillRect(QRect(bounds.left(), bounds.bottom(), bounds.width(), 1), line);
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(&option);
    if (section && header && header->position != QStyleOptionHeader::End
        && header->position != QStyleOptionHeader::OnlyOneSection) {
        const int inset = bounds.height() / 4;
        painter->fillRect(QRect(bounds.right(), bounds.top() + inset, 1, bounds.height() - 2 * inset), line);
    }
}

void ThemeStyle::drawMenuEdge(const QStyleOption &option, QPainter *painter, double radius) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(colour(Colour::border));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
}

void ThemeStyle::drawButtonPanel(const QStyleOption &option, QPainter *painter, const QWidget &button) const
{
    const ButtonRole role = buttonRole(button);
    if (isQuiet(role))
        return;
    const QRectF bounds = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool keyboardFocus = (option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange);
    const bool edged
        = role != ButtonRole::prominent && role != ButtonRole::stop && role != ButtonRole::segment;
    QColor edge = Qt::transparent;
    if (keyboardFocus)
        edge = colour(Colour::accent);
    else if (edged)
        edge = colour(Colour::border, 0.45);
    const double radius = role == ButtonRole::segment ? Spacing::radiusSmall : Spacing::radiusControl;
    paintCard(*painter, bounds, radius, panelColour(role, option), edge);
}

void ThemeStyle::drawButtonLabel(const QStyleOptionButton &option, QPainter *painter,
                                 const QWidget &button) const
{
    QStyleOptionButton label = option;
    const ButtonRole role = hasButtonRole(button) ? buttonRole(button) : ButtonRole::destructive;
    const QColor title = titleColour(role, option);
    label.palette.setColor(QPalette::ButtonText, title);
    label.palette.setColor(QPalette::Disabled, QPalette::ButtonText, title);
    QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, &button);
}

} // namespace kit

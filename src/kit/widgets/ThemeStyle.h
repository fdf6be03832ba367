#pragma once

// The program's style: Fusion, with the push buttons that have a role (ButtonRoles.h) drawn in
// it, menus raised above the window on the palette's raised surface with a visible edge and
// separators, and the menu items and buttons marked destructive (platform/DestructiveRole.h) in
// the destructive red: their text red, a highlighted item white on red. Tool buttons with a role
// other than plain or link draw the role's panel and title colour too; those with a role that open
// a menu show no corner arrow; fields marked by Fields.h are drawn as cards. The overflow button of
// a menu bar too narrow for its menus shows the kit's chevron symbol. Main thread.

#include <QProxyStyle>

class QStyleOptionButton;
class QStyleOptionMenuItem;

namespace kit {

// Gives `widget` the theme's style when the application runs without the theme (a program or test
// that never applied it), so what the style draws by role looks the same everywhere.
void useThemeStyle(QWidget &widget);

class ThemeStyle : public QProxyStyle
{
public:
    explicit ThemeStyle(QStyle *base);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

private:
    void drawDestructiveMenuItem(const QStyleOptionMenuItem &item, QPainter *painter,
                                 const QWidget *widget) const;
    void drawMenuSeparator(const QStyleOptionMenuItem &item, QPainter *painter) const;
    void drawFieldFrame(const QStyleOption &option, QPainter *painter) const;
    void drawButtonPanel(const QStyleOption &option, QPainter *painter, const QWidget &button) const;
    void drawButtonLabel(const QStyleOptionButton &option, QPainter *painter, const QWidget &button) const;
};

} // namespace kit

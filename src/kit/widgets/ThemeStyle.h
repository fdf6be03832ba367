#pragma once

// The program's style: Fusion, with the push buttons that have a role (ButtonRoles.h) drawn in
// it, menus raised above the window on the palette's raised surface with a visible edge and
// separators, and the menu items and buttons marked destructive (platform/DestructiveRole.h) in
// the destructive red: their text red, a highlighted item white on red. Main thread.

#include <QProxyStyle>

class QStyleOptionButton;
class QStyleOptionMenuItem;

namespace kit {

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
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

private:
    void drawDestructiveMenuItem(const QStyleOptionMenuItem &item, QPainter *painter,
                                 const QWidget *widget) const;
    void drawMenuSeparator(const QStyleOptionMenuItem &item, QPainter *painter) const;
    void drawButtonPanel(const QStyleOption &option, QPainter *painter, const QWidget &button) const;
    void drawButtonLabel(const QStyleOptionButton &option, QPainter *painter, const QWidget &button) const;
};

} // namespace kit

#pragma once

// The program's style: Fusion, with the push buttons that have a role (ButtonRoles.h) drawn in
// it; menus raised above the window on the palette's raised surface, with rounded corners, a
// visible edge, separators, section titles and a check mark without a box; and the menu items and
// buttons marked destructive (platform/dialogs/DestructiveRole.h) in the destructive red: their text red,
// a highlighted item white on red. Tool buttons with a role other than plain or link draw the
// role's panel and title colour too; those with a role that open a menu show no corner arrow;
// fields marked by Fields.h and every framed line edit are drawn as cards. A pop-up list (a combo
// box that is not editable) is a field card with the kit's chevron at its trailing edge, and its
// list opens beside it as a capped, scrolling list on the raised surface with the menus' edge; a
// menu taller than the screen scrolls. A slider's knob is a round disc; every scroll area scrolls
// under the kit's thin bar (ScrollAreas.h). A list's header is flat: its titles over a hairline, with faint
// lines between the columns; a splitter's handle is a plain gap. The overflow button of a menu
// bar too narrow for its menus shows the kit's chevron symbol. Main thread.

#include <QProxyStyle>

class QStyleOptionButton;
class QStyleOptionComboBox;
class QStyleOptionMenuItem;
class QStyleOptionSlider;

namespace kit {

class ThemeStyle;

// A new theme style over Fusion, for a proxy style of a view's own (menus that draw their rows
// their way) to build on, so it keeps the theme's menus; the caller owns it.
ThemeStyle *makeThemeStyle();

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
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

private:
    void drawDestructiveMenuItem(const QStyleOptionMenuItem &item, QPainter *painter,
                                 const QWidget *widget) const;
    // A menu item's check: the mark alone while on, nothing while off.
    void drawMenuCheck(const QStyleOption &option, QPainter *painter) const;
    void drawMenuSeparator(const QStyleOptionMenuItem &item, QPainter *painter) const;
    void drawFieldFrame(const QStyleOption &option, QPainter *painter) const;
    void drawPopUpList(const QStyleOptionComboBox &option, QPainter *painter) const;
    // A slider's knob: a round disc in the bright tone over Fusion's groove.
    void drawSliderKnob(const QStyleOptionSlider &option, QPainter *painter, const QWidget *widget) const;
    // The edge of a menu or open list; a menu's corners are rounded by `radius`.
    void drawMenuEdge(const QStyleOption &option, QPainter *painter, double radius) const;
    void drawHeaderSection(const QStyleOption &option, QPainter *painter, bool section) const;
    void drawButtonPanel(const QStyleOption &option, QPainter *painter, const QWidget &button) const;
    void drawButtonLabel(const QStyleOptionButton &option, QPainter *painter, const QWidget &button) const;
};

} // namespace kit

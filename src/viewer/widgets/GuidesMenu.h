#pragma once

// The "Guides" pull-down of the viewer's zoom bar: one check item per surface under "Where the
// reel will be seen", then "Show All" and "Hide All". Each item writes its stored switch
// (viewer/GuideSwitches.h); the checks, and the button's image, follow the stored switches,
// whoever wrote them. The image is "rectangle.dashed.badge.record" while any switch is on, else
// "rectangle.dashed". A press opens the menu beside the button as the kit's pop-ups open
// (PopUpPlacement.h): under it where there is room, lined up with its leading edge, or with its
// trailing edge where the menu would pass the window's right edge. The button stays down while the
// menu shows, and a press on it then closes the menu without opening it again.
//
// Threads: main thread.

#include "viewer/ReelSurface.h"

#include <QToolButton>

class QAction;
class QMenu;

class GuidesMenu : public QToolButton
{
    Q_OBJECT

public:
    explicit GuidesMenu(QWidget *parent = nullptr);

    // The menu the button opens, and opening it as a press does.
    QMenu *surfacesMenu() const { return m_menu; }
    void openMenu();

    // The symbol the button shows now.
    QString symbolName() const { return m_symbol; }
    QAction *surfaceAction(ReelSurface surface) const;
    QAction *showAllAction() const { return m_showAll; }
    QAction *hideAllAction() const { return m_hideAll; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Drawn with the corner arrow of a button that opens a menu.
    void initStyleOption(QStyleOptionToolButton *option) const override;

private:
    void follow(const GuideOptions &options);

    QMenu *m_menu = nullptr;
    QList<QAction *> m_surfaceActions;
    QAction *m_showAll = nullptr;
    QAction *m_hideAll = nullptr;
    QString m_symbol;
};

/*
 * A tool button with a checkable menu that holds no switch values of its own. Triggering an item
 * writes to GuideSwitches, and the GuideOptionsReader brings the resulting options to follow(),
 * which sets the checks and the icon, so a change takes the same way back wherever it was made.
 * The menu is opened from the pressed signal, and the event filter on the menu handles the press
 * that closes it.
 */
#include "GuidesMenu.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/widgets/popups/PopUpPlacement.h"
#include "kit/widgets/popups/SubtitledMenuStyle.h"
#include "viewer/GuideSwitches.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionToolButton>

namespace {

constexpr QSizeF iconPoints {14, 14};

} // namespace

GuidesMenu::GuidesMenu(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("GuidesMenu"));
    setText(QStringLiteral("Guides"));
    setToolTip(QStringLiteral("Overlay the safe areas for every surface a reel appears on"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);

    // The button opens its menu itself rather than through the tool button's own menu, which
    // places it by rules of its own.
    auto *menu = m_menu = new QMenu(this);
    // QWidget::setStyle does not take ownership, so the style becomes a child of the menu and is
    // deleted with it.
    auto *style = new kit::SubtitledMenuStyle;
    style->setParent(menu);
    menu->setStyle(style);
    menu->addSection(QStringLiteral("Where the reel will be seen"));
    for (ReelSurface surface : ReelSurfaces::all) {
        QAction *action = menu->addAction(kit::SubtitledMenuStyle::itemText(
            ReelSurfaces::menuTitle(surface), ReelSurfaces::menuSubtitle(surface)));
        action->setCheckable(true);
        // setChecked emits toggled but not triggered, so follow() can update the checks without
        // writing the switches again.
        connect(action, &QAction::triggered, this, [surface](bool on) { GuideSwitches::set(surface, on); });
        // surfaceAction() uses the enum value as the index into this list, so ReelSurfaces::all
        // has to run in enum order from 0.
        m_surfaceActions.append(action);
    }
    menu->addSeparator();
    m_showAll = menu->addAction(QStringLiteral("Show All"), this, [] { GuideSwitches::setAll(true); });
    m_hideAll = menu->addAction(QStringLiteral("Hide All"), this, [] { GuideSwitches::setAll(false); });
    menu->installEventFilter(this);
    connect(this, &QAbstractButton::pressed, this, &GuidesMenu::openMenu);
    connect(menu, &QMenu::aboutToHide, this, [this] { setDown(false); });

    // Made after the items, since follow() looks up every surface's action and would index an
    // empty list before they exist.
    new GuideOptionsReader([this](const GuideOptions &options) { follow(options); }, this);
}

void GuidesMenu::openMenu()
{
    if (m_menu->isVisible())
        return;
    setDown(true);
    kit::popUpMenu(*m_menu, *this);
}

bool GuidesMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the button closes the open menu; it is not passed on to the button, which would
    // open the menu again at once.
    if (watched == m_menu && event->type() == QEvent::MouseButtonPress) {
        // The press has to lie outside the menu and inside the button, each tested in its own
        // coordinates. Qt clears the attribute again at the popup's next mouse event, so it is set
        // anew for each such press.
        const QPointF global = static_cast<QMouseEvent *>(event)->globalPosition();
        if (!m_menu->rect().contains(m_menu->mapFromGlobal(global).toPoint())
            && rect().contains(mapFromGlobal(global).toPoint()))
            m_menu->setAttribute(Qt::WA_NoMouseReplay);
    }
    return QToolButton::eventFilter(watched, event);
}

void GuidesMenu::initStyleOption(QStyleOptionToolButton *option) const
{
    QToolButton::initStyleOption(option);
    // QToolButton sets this flag only for a menu it knows of itself, and this one is never given
    // to it.
    option->features |= QStyleOptionToolButton::HasMenu;
}

QAction *GuidesMenu::surfaceAction(ReelSurface surface) const
{
    return m_surfaceActions.at(static_cast<qsizetype>(surface));
}

void GuidesMenu::follow(const GuideOptions &options)
{
    for (ReelSurface surface : ReelSurfaces::all)
        surfaceAction(surface)->setChecked(options.contains(surface));
    const QString symbol = options.enabled.isEmpty() ? QStringLiteral("rectangle.dashed")
                                                     : QStringLiteral("rectangle.dashed.badge.record");
    // The icon is rebuilt only when the symbol changes: switching on a second surface keeps it.
    // The symbol starts empty, so the first call sets an icon.
    if (symbol != m_symbol) {
        m_symbol = symbol;
        setIcon(kit::Icons::icon(m_symbol, iconPoints.width(), kit::colour(kit::Colour::bright)));
    }
}

#include "GuidesMenu.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/widgets/PopUpPlacement.h"
#include "kit/widgets/SubtitledMenuStyle.h"
#include "viewer/GuideSwitches.h"

#include <QEvent>
#include <QMenu>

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
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);

    auto *menu = new QMenu(this);
    auto *style = new kit::SubtitledMenuStyle;
    style->setParent(menu);
    menu->setStyle(style);
    menu->addSection(QStringLiteral("Where the reel will be seen"));
    for (ReelSurface surface : ReelSurfaces::all) {
        QAction *action = menu->addAction(kit::SubtitledMenuStyle::itemText(
            ReelSurfaces::menuTitle(surface), ReelSurfaces::menuSubtitle(surface)));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [surface](bool on) { GuideSwitches::set(surface, on); });
        m_surfaceActions.append(action);
    }
    menu->addSeparator();
    m_showAll = menu->addAction(QStringLiteral("Show All"), this, [] { GuideSwitches::setAll(true); });
    m_hideAll = menu->addAction(QStringLiteral("Hide All"), this, [] { GuideSwitches::setAll(false); });
    setMenu(menu);
    menu->installEventFilter(this);

    new GuideOptionsReader([this](const GuideOptions &options) { follow(options); }, this);
}

bool GuidesMenu::eventFilter(QObject *watched, QEvent *event)
{
    // The tool button keeps its menu inside the screen alone, shifting it off the button's edges;
    // once the menu shows, its size is known and it is placed again as the kit places pop-ups.
    if (watched == menu() && event->type() == QEvent::Show)
        menu()->move(kit::popUpFrame(*this, menu()->size()).topLeft());
    return QToolButton::eventFilter(watched, event);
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
    if (symbol != m_symbol) {
        m_symbol = symbol;
        setIcon(kit::Icons::icon(m_symbol, iconPoints.width(), kit::colour(kit::Colour::bright)));
    }
}

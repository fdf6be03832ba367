/*
 * Builds one set of menus from a fixed table and lends it to the windows: a window with a menu bar
 * shows the menus themselves, and one without gets just the actions that have keys.
 */
#include "app/widgets/menus/ApplicationMenus.h"

#include "app/widgets/menus/MenuContents.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Each menu's contents, in menu bar order.
struct MenuPlan
{
    const char *title;
    void (*fill)(QMenu &, AppState &);
};

constexpr MenuPlan menuBarOrder[] = {
    {"&File", fillFileMenu}, {"&Edit", fillEditMenu},         {"&View", fillViewMenu},
    {"&Clip", fillClipMenu}, {"&Playback", fillPlaybackMenu}, {"&Help", fillHelpMenu},
};

// Descends into submenus, taking the items inside and not the entry that opens them; items without
// a key are left out.
void collect(const QMenu &menu, QList<QAction *> &into)
{
    for (QAction *action : menu.actions()) {
        if (const QMenu *submenu = action->menu())
            collect(*submenu, into);
        else if (!action->shortcuts().isEmpty())
            into.append(action);
    }
}

} // namespace

ApplicationMenus::ApplicationMenus(AppState &state, QObject *parent)
    : QObject(parent)
{
    for (const MenuPlan &plan : menuBarOrder) {
        auto menu = std::make_unique<QMenu>(QString::fromUtf8(plan.title));
        plan.fill(*menu, state);
        m_menus.push_back(std::move(menu));
    }
}

// Defined here, where QMenu is a complete type, as destroying the unique_ptrs requires.
ApplicationMenus::~ApplicationMenus() = default;

QMenuBar *ApplicationMenus::makeMenuBar(QWidget *window) const
{
    auto *bar = new QMenuBar(window);
    // addMenu does not take ownership, so several bars can share a menu and m_menus must outlive
    // them.
    for (const auto &menu : m_menus)
        bar->addMenu(menu.get());
    return bar;
}

void ApplicationMenus::reach(QWidget &window) const
{
    QList<QAction *> keyed;
    for (const auto &menu : m_menus)
        collect(*menu, keyed);
    window.addActions(keyed);
}

/*
 * Waits for the project window's dialogs and shoots the visible menus of a menu bar, naming each
 * picture after its menu's title.
 */
#include "SceneTest.h"

#include "Scenes.h"
#include "app/widgets/AppDelegate.h"
#include "app/widgets/window/ProjectPresentations.h"
#include "app/widgets/window/ProjectWindow.h"

#include <QMenuBar>

QDialog *SceneTest::presented() const
{
    ProjectPresentations &presentations = studio->delegate().projectWindow()->presentations();
    (void)QTest::qWaitFor([&] { return presentations.shown() && presentations.shown()->isVisible(); }, 30000);
    // The wait's result is dropped, so after 30 seconds this can be null or a dialog still hidden.
    return presentations.shown();
}

void SceneTest::shootMenuBar(const QString &prefix, QWidget &window) const
{
    auto *bar = window.findChild<QMenuBar *>();
    ASSERT_TRUE(bar) << qPrintable(prefix) << ": no menu bar";
    for (QAction *entry : bar->actions()) {
        if (!entry->menu() || !entry->isVisible())
            continue;
        const QString name = prefix + QStringLiteral("-menu-") + sceneName(entry->text());
        // The menu opens inside the callback, once shootPopup's watch is already running.
        EXPECT_TRUE(screens::shootPopup(
            name, [&] { bar->setActiveAction(entry); }, &window))
            << qPrintable(name);
    }
}

QString sceneName(const QString &title)
{
    QString name;
    for (const QChar c : QString(title).remove(QLatin1Char('&')).toLower()) {
        // A run of other characters gives one hyphen, and none at the start.
        if (c.isLetterOrNumber())
            name += c;
        else if (!name.isEmpty() && !name.endsWith(QLatin1Char('-')))
            name += QLatin1Char('-');
    }
    // "&Open Recent…" gets here as "open-recent-", with at most one hyphen to drop.
    return name.endsWith(QLatin1Char('-')) ? name.chopped(1) : name;
}

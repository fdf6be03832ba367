// Every menu item, button and timeline context-menu item of the project window chosen once on the
// real window (ChoiceWalk.h): none may do nothing without a word. The menu bar's items are chosen
// as its keys and clicks choose them; buttons and context menus are clicked with the pointer.
#include "ChoiceWalk.h"
#include "editor/state/ViewerState.h"
#include "fixtures/desktop/Screen.h"
#include "timeline/scene/RowLayout.h"
#include "timeline/widgets/TimelineView.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// Gathers choices for the walk. Each pairs a title with a function that is asked later for the
// act: it looks at the item's state at that moment and returns an empty act when the item cannot
// be chosen, or else a callable that triggers or clicks it. Items are thus listed up front but
// judged one by one, after earlier choices may have changed what is enabled.
class MenuWalk : public ChoiceWalk
{
protected:
    // The choices of the menu and its submenus, by path ("File > Open Recent > Clear Menu").
    static void collect(QMenu &menu, const QString &path, QList<Choice> &choices)
    {
        for (QAction *action : menu.actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            // The ampersand marks the keyboard mnemonic and is stripped so titles can be matched
            // as plain text: path "File" and text "&Save Project" give "File > Save Project".
            const QString title = path + QStringLiteral(" > ") + action->text().remove(QLatin1Char('&'));
            // An entry that opens a submenu is not a choice itself; the recursion adds its items
            // under the longer path.
            if (action->menu()) {
                collect(*action->menu(), title, choices);
                continue;
            }
            choices.append({title, [action]() -> Act {
                                // Checked when the walk asks, not while collecting, since undo,
                                // selection or saving can enable or disable an action in between.
                                if (!action->isEnabled())
                                    return {};
                                return [action] { action->trigger(); };
                            }});
        }
    }

    // The menu a secondary click at the timeline's `time` on the row of `track` pops up.
    QMenu *contextMenu(const QUuid &track, double time) const
    {
        auto *timeline = window->findChild<TimelineView *>();
        // A row just added is laid out on a later turn of the loop.
        std::optional<timeline::RowLayout> row;
        // The condition assigns `row` as it polls, so once the wait succeeds the optional holds
        // the row used below.
        if (!timeline
            || !desktop::waitUntil([&] { return (row = timeline->rowFor(track)).has_value(); }, 5000))
            return nullptr;
        // Time becomes pixels by the zoom, after the left padding: at time 0.5 and a zoom of 100
        // the point lies 50 pixels right of the padding. Vertically it is the middle of the row.
        const QPoint point(qRound(timeline::Metrics::leftPad + time * state().zoom()),
                           qRound(row->y + row->height / 2));
        desktop::click(timeline->mapToGlobal(point), 3);
        QMenu *menu = nullptr;
        // The click travels through the X server and reaches this process as an event, so the loop
        // has to run before the menu can exist. A popup that is not a QMenu casts to null and the
        // polling goes on; after 5 s the caller gets null.
        desktop::waitUntil(
            [&] {
                menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                return menu != nullptr;
            },
            5000);
        return menu;
    }

    // Unlike collect(), this keeps the text untouched, ampersands included, because the
    // context-menu test later finds the item again by comparing the exact text.
    static QStringList titles(const QMenu &menu)
    {
        QStringList titles;
        for (const QAction *action : menu.actions()) {
            if (!action->isSeparator() && action->isVisible())
                titles.append(action->text());
        }
        return titles;
    }
};

TEST_F(MenuWalk, everyMenuBarItemAnswers)
{
    QList<Choice> choices;
    for (QAction *entry : window->menuBar()->actions()) {
        if (entry->menu())
            collect(*entry->menu(), entry->text().remove(QLatin1Char('&')), choices);
    }
    // Guards against an empty or half-built menu bar, with which the walk would pass without
    // having tried much.
    ASSERT_GT(choices.size(), 40);
    // Quit ends the process that runs the walk. The items that replace the video (its history with
    // it) or take the window or the workspace away come last, in this order.
    choices.removeIf([](const Choice &choice) { return choice.title == QStringLiteral("File > Quit"); });
    // Gives 0 to ordinary items and 1 to 3 to the ones that must come last: "File > Open Recent >
    // Clear Menu" ranks 1, "File > Close Window" 2 and "File > Close Workspace" 3.
    const auto rank = [](const Choice &choice) {
        const QStringList last {QStringLiteral("File > Open Recent > "),
                                QStringLiteral("File > Close Window"),
                                QStringLiteral("File > Close Workspace")};
        for (qsizetype i = 0; i < last.size(); ++i) {
            if (choice.title.startsWith(last[i]))
                return i + 1;
        }
        // The explicit type matches `i + 1`; a lambda with a deduced return type needs both
        // returns to agree.
        return qsizetype(0);
    };
    // A stable sort keeps items of equal rank in menu order.
    std::stable_sort(choices.begin(), choices.end(),
                     [&](const Choice &a, const Choice &b) { return rank(a) < rank(b); });
    // The second argument pairs titles with a state change that gives the item something to do: an
    // undo leaves a step to redo, a zoom of 2 differs from the fitted view, and a dirty project
    // has something to save.
    const QStringList silent
        = walk(choices,
               {
                   {QStringLiteral("Edit > Redo"), [&] { state().undo(); }},
                   {QStringLiteral("View > Viewer Fit"), [&] { viewerState(state()).setViewerZoom(2); }},
                   {QStringLiteral("File > Save Project"), [&] { state().isDirty.set(true); }},
               });
    // Comparing with an empty list makes a failure print the titles that stayed silent.
    EXPECT_EQ(silent, QStringList());
}

TEST_F(MenuWalk, everyToolbarAndTransportButtonAnswersItsClick)
{
    QList<Choice> choices;
    for (const char *bar : {"Toolbar", "TransportBar", "ViewerZoomBar"}) {
        auto *container = window->findChild<QWidget *>(QLatin1String(bar));
        ASSERT_TRUE(container) << bar;
        for (QAbstractButton *button : container->findChildren<QAbstractButton *>()) {
            if (!button->isVisible())
                continue;
            // Takes the first non-empty of text, tooltip, object name and class name, so an
            // icon-only button with the tooltip "Play" in TransportBar is reported as
            // "TransportBar > Play".
            const QString name = !button->text().isEmpty() ? button->text()
                : !button->toolTip().isEmpty()             ? button->toolTip()
                : !button->objectName().isEmpty()          ? button->objectName()
                                                  : QString::fromLatin1(button->metaObject()->className());
            choices.append({QString::fromLatin1(bar) + QStringLiteral(" > ") + name,
                            [button = QPointer<QAbstractButton>(button)]() -> Act {
                                // An earlier choice may have deleted the button, in which case the
                                // QPointer is null, or may have hidden or disabled it.
                                if (!button || !button->isVisible() || !button->isEnabled())
                                    return {};
                                // The screen position is worked out only now, so a layout that
                                // shifted since collecting does not misplace the click.
                                return [point = button->mapToGlobal(button->rect().center())] {
                                    desktop::click(point);
                                };
                            }});
        }
    }
    ASSERT_GT(choices.size(), 10);
    EXPECT_EQ(walk(choices), QStringList());
}

TEST_F(MenuWalk, everyTimelineContextMenuItemAnswers)
{
    const QUuid video = state().project().videoTracks().first().id;
    const auto trackOf = [&](TrackKind kind) {
        for (const Track &track : state().project().tracks) {
            if (track.kind == kind)
                return track.id;
        }
        return QUuid();
    };
    struct Spot
    {
        const char *name;
        QUuid track;
    };
    const Spot spots[] = {
        {"Movie", video}, {"Text", trackOf(TrackKind::text)}, {"Empty sound row", trackOf(TrackKind::audio)}};
    QList<Choice> choices;
    for (const Spot &spot : spots) {
        // This first opening serves just to read the titles; the menu is closed again so that it
        // does not swallow the next spot's click.
        QMenu *menu = contextMenu(spot.track, 0.5);
        ASSERT_TRUE(menu) << spot.name << ": no menu";
        const QStringList shown = titles(*menu);
        menu->close();
        for (const QString &title : shown) {
            // Captures the title instead of the QAction, because the menu is opened anew for each
            // choice and the item is looked up in that new menu.
            choices.append({QString::fromLatin1(spot.name) + QStringLiteral(" > ") + title,
                            [this, track = spot.track, title]() -> Act {
                                QMenu *opened = contextMenu(track, 0.5);
                                QAction *action = nullptr;
                                // When no menu came up the loop runs over an empty list, `action`
                                // stays null and the choice returns an empty act.
                                for (QAction *item : opened ? opened->actions() : QList<QAction *>()) {
                                    if (item->text() == title)
                                        action = item;
                                }
                                if (!action || !action->isEnabled())
                                    return {};
                                // The menu is still open here, so its item's geometry can be
                                // mapped to the screen; the act then clicks that point in the open
                                // menu.
                                return
                                    [point = opened->mapToGlobal(opened->actionGeometry(action).center())] {
                                        desktop::click(point);
                                    };
                            }});
        }
    }
    EXPECT_EQ(walk(choices), QStringList());
}

} // namespace

#pragma once

// The two menus of a bar row: the bar menu behind its "⋯" symbol and the row's context menu,
// whose edits are left out on a locked track so that only "Seek here" is offered. Each item runs
// one of the row's actions. Main thread; the caller owns the menu.

#include <functional>

class QMenu;
class QWidget;

struct BarActions
{
    std::function<void()> seek;
    std::function<void()> merge;
    std::function<void()> split;
    std::function<void()> remove;
};

QMenu *barMenu(const BarActions &actions, QWidget *parent = nullptr);
QMenu *barContextMenu(const BarActions &actions, bool locked, QWidget *parent = nullptr);

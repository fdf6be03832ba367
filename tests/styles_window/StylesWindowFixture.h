#pragma once

// A caption style store and a favourite store of the test's own, seeded from the real presets under
// preference keys no other test uses, and a styles window over either, shown.

#include "styles/StyleStore.h"
#include "styles/widgets/StylesWindowView.h"

#include <QMenu>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

class StylesWindowTest : public testing::Test
{
protected:
    static std::unique_ptr<StyleStore> makeStore(const QList<CaptionStyle> &presets)
    {
        const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return std::make_unique<StyleStore>(key + ".styles", key + ".default", key + ".seeded", presets);
    }

    StylesWindowView &open(StyleStore &store, bool forText)
    {
        view = std::make_unique<StylesWindowView>(store, forText);
        view->resize(1200, 740);
        view->show();
        return *view;
    }

    static QStringList names(const StyleStore &store)
    {
        QStringList result;
        for (const CaptionStyle &style : store.styles())
            result << style.name;
        return result;
    }

    // The titles of the menu's items, separators left out, as the menu shows them now.
    static QStringList titles(QMenu &menu)
    {
        QStringList result;
        for (QAction *action : menu.actions()) {
            if (!action->isSeparator() && !action->text().isEmpty())
                result << action->text();
        }
        return result;
    }

    static QAction *action(QMenu &menu, const QString &title)
    {
        for (QAction *candidate : menu.actions()) {
            if (candidate->text() == title)
                return candidate;
        }
        ADD_FAILURE() << "no item " << title.toStdString();
        return nullptr;
    }

    // The presets menu as it is when it opens.
    QMenu &presetsMenu()
    {
        emit view->presetsMenu()->aboutToShow();
        return *view->presetsMenu();
    }

    std::unique_ptr<StyleStore> captions = makeStore(CaptionStyle::presets());
    std::unique_ptr<StyleStore> favourites = makeStore(CaptionStyle::textPresets());
    std::unique_ptr<StylesWindowView> view;
};

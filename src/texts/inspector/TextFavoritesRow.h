#pragma once

// The favourites row of the text inspector: the "Apply Favorite" pull-down, whose rows preview each
// favourite of the text favourite store and check those whose look the text has, with "Edit
// Favorites…" below them; and "Save…", which asks for a name (the font's label proposed) and
// stores the text's look under it. The pull-down rebuilds its menu when the store changes, and on
// refresh() only when a check mark changes.
//
// A picked id that is no identifier does nothing. The name question goes through the dialog
// service and outlives the row: its answer is stored for the clip even when the inspector went.
// Main thread.

#include "model/project/Clip.h"

#include <QUuid>
#include <QWidget>

class AppState;
class QPushButton;
class StyledPopUpButton;
struct StyledMenu;

class TextFavoritesRow : public QWidget
{
    Q_OBJECT

public:
    TextFavoritesRow(AppState &state, Clip handedIn, QWidget *parent = nullptr);

    void refresh();
    StyledPopUpButton *pullDown() const { return m_pullDown; }
    QPushButton *saveButton() const { return m_save; }

private:
    // Whether the text has each favourite's look, in the store's order.
    QList<bool> matches() const;
    QList<bool> shownChecks() const;
    StyledMenu menu(const QList<bool> &checks) const;
    void rebuild();
    void saveAsFavorite();

    AppState &m_state;
    Clip m_clip;
    StyledPopUpButton *m_pullDown;
    QPushButton *m_save;
};

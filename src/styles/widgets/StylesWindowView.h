#pragma once

// The styles of one store, managed: the caption styles (forText false) or the text favourites. A
// splitter holds on the left the list of styles (StyleRow) over a small toolbar, 230 to 320 points
// wide, and on the right, at least 760 wide, the style editor of the selected style, or "Select a
// style to edit" ("Select a favorite to edit") when nothing of the store is selected. A new editor
// shows whole at once, laid out in its pane, so the page never shows without it.
//
// The selection is the id of a style. It starts empty and takes the store's default each time the
// view is shown without one; it then follows clicks and the actions below. When the selected style
// disappears without an action of this view (a style file read back from disk), the id stays: the
// editor gives way to the placeholder, and "-", duplicate and "Set Default" stay disabled until
// another row is chosen.
//
// Actions: "+" appends a new style (NewStyle.h) and selects it; "-" deletes the selected style
// (only while 2 or more remain); duplicate appends a selected copy; "Set Default" makes the selected
// style the default; the "…" menu, built from missingPresets() each time it opens, adds a missing
// preset (selected) or resets the store to its presets (selecting the new default). Each row's
// context menu sets it as default, duplicates it or deletes it, whatever is selected. Deleting the
// selected style selects the store's default afterwards; deleting another keeps the selection.
//
// Every action calls the store at once; the store persists and reports failures itself. The rows,
// marks and editor follow the store's signals, so a reloaded file shows at once.
//
// Threads: main thread. The store must outlive the view.

#include "model/overlays/CaptionStyle.h"

#include <QSplitter>
#include <QUuid>

#include <memory>
#include <optional>

class QListView;
class QMenu;
class QToolButton;
class StyleListModel;
class StyleStore;

class StylesWindowView : public QSplitter
{
    Q_OBJECT

public:
    StylesWindowView(StyleStore &styles, bool forText, QWidget *parent = nullptr);

    const std::optional<QUuid> &selection() const { return m_selection; }
    // The style the selection names, when the store holds it.
    std::optional<CaptionStyle> selected() const;
    // Selects the style of this id, as a click on its row does; none clears the selection.
    void select(std::optional<QUuid> id);

    QListView *list() const { return m_list; }
    QToolButton *addButton() const { return m_add; }
    QToolButton *removeButton() const { return m_remove; }
    QToolButton *duplicateButton() const { return m_duplicate; }
    QToolButton *setDefaultButton() const { return m_setDefault; }
    // The presets menu; its items are made again each time it is about to show.
    QMenu *presetsMenu() const { return m_presetsMenu; }
    // The context menu of the row at `row`, acting on that row's style; none outside the list.
    std::unique_ptr<QMenu> rowMenu(int row);
    // The editor of the selected style, or the placeholder text.
    QWidget *detail() const { return m_detail; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeSidebar();
    QWidget *makeToolbar(QWidget *parent);
    void connectToolbar();
    void fillPresetsMenu();
    void storeChanged();
    void listSelectionChanged();
    void showSelectionInList();
    void showDetail();
    void updateButtons();
    void addStyle();
    void remove(const CaptionStyle &style);
    void duplicate(const CaptionStyle &style);
    void resetToPresets();

    StyleStore &m_styles;
    bool m_forText;
    std::optional<QUuid> m_selection;
    // The id the shown editor is bound to; none while the placeholder shows.
    std::optional<QUuid> m_editing;
    bool m_showingSelection = false;
    StyleListModel *m_model;
    QListView *m_list = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_remove = nullptr;
    QToolButton *m_duplicate = nullptr;
    QToolButton *m_setDefault = nullptr;
    QToolButton *m_presets = nullptr;
    QMenu *m_presetsMenu = nullptr;
    QWidget *m_detailPane = nullptr;
    QWidget *m_detail = nullptr;
};

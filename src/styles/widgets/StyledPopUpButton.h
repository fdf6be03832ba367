#pragma once

// A menu whose rows show what they stand for: titles in their own font, images (style samples) at
// the leading edge, check marks, section headers and action rows below a separator.
//
// Both kinds are one kit pop-up list (kit/widgets/popups/PopUpList.h) over an item model: one model row
// per menu row, headers and the separator as rows that cannot be chosen; a row's id, font, image
// and check mark are in its roles (StyledMenuRow.h). A pull-down (a StyledMenu with a
// pullDownTitle) is that list as a pull-down under the title; its title's row stays out of sight.
//
// Invariants
// - The signature rule: setMenu() rebuilds the rows only when the menu's signature changed (the
//   section titles, each row's id, title, check mark and whether it has an image, the selection
//   and the extras' titles) or its pull-down title did. A change of a font alone, or of the pixels of an
//   image that stays, leaves the built rows as they are. The latest value is kept whole all the same, so the
//   callbacks run are always the newest.
// - A pop-up shows the first row whose id is the selection, and no row when no row has it. A
//   pull-down selects nothing.
// - Choosing a row calls onSelect with its id. Choosing an extra runs its action instead, and a
//   pop-up shows the row it showed before. Rows and extras are told apart by kind, not by reading
//   their ids, so a row whose id happens to read "extra:0" is still a row.
//
// Debug opening: when the environment variable VISTREL_DEBUG_POPUP equals the button's debug name
// (its pull-down title, else "font" when its first section is titled "Vist", else empty), the
// button, 3.0 s after it is first shown in a window, writes its rows as a PNG to
// VISTREL_DEBUG_POPUP_FILE when that is set (StyledMenuRows.h), then opens its list beside itself.
// Once per button; failures are ignored.
//
// Threads: main thread. The callbacks may set a new menu, even one of the other kind; one that
// wants the button gone uses deleteLater().

#include "StyledMenuRow.h"
#include "kit/widgets/popups/PopUpList.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

struct StyledMenuItem
{
    QString id;
    QString title;
    std::optional<QFont> font; // the title drawn in this font
    QImage image; // null: no image
    bool checked = false;
};

struct StyledMenuSection
{
    QString title; // empty: no header row
    QList<StyledMenuItem> items;
};

struct StyledMenuExtra
{
    QString title;
    std::function<void()> action;
};

struct StyledMenu // the button's whole value
{
    QList<StyledMenuSection> sections;
    std::optional<QString> selection;
    std::optional<QString> pullDownTitle; // present: a pull-down with this fixed title
    QList<StyledMenuExtra> extras;
    std::function<void(const QString &id)> onSelect;
};

class StyledPopUpButton : public QWidget
{
    Q_OBJECT

public:
    explicit StyledPopUpButton(StyledMenu menu, QWidget *parent = nullptr);
    ~StyledPopUpButton() override;

    // The signature rule: an unchanged signature leaves the built menu alone.
    void setMenu(StyledMenu menu);
    const StyledMenu &menu() const;

    // The list that shows the menu, of either kind.
    kit::PopUpList *popUp() const { return m_popUp; }
    // The name VISTREL_DEBUG_POPUP is compared with.
    QString debugName() const;
    // The wait of the debug opening for buttons shown from now on; a zero duration restores 3.0 s.
    static void replaceDebugDelay(std::chrono::milliseconds delay);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void showSelection();
    void pick(qsizetype row);
    void scheduleDebugPopUp();
    void openMenu();

    StyledMenu m_menu;
    QList<StyledMenuRow> m_rows;
    QString m_signature;
    int m_shownRow = -1;
    bool m_debugScheduled = false;
    kit::PopUpList *m_popUp;
};

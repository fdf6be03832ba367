/*
 * Shows the store's styles in a list beside an editor for the selected one, with buttons and menus
 * that add, copy, delete and reset them. m_selection holds the chosen id; choosing, adding and
 * duplicating go through select(), which sets it and then refreshes the list, the detail pane and
 * the buttons in that order. Changes in the store arrive at storeChanged(), which refreshes the
 * same three without setting m_selection. Styles are looked up in the store by id, so an id whose
 * style is gone counts as nothing selected. m_showingSelection keeps the list's own signal from
 * turning a refresh into a new choice.
 */
#include "StylesWindowView.h"

#include "StyleEditorView.h"
#include "StyleListModel.h"
#include "StyleRow.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "kit/widgets/theme/ScrollAreas.h"
#include "platform/dialogs/DestructiveRole.h"
#include "styles/NewStyle.h"
#include "styles/StyleStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int sidebarMinimum = 230, sidebarIdeal = 250, sidebarMaximum = 320;
constexpr int detailMinimum = 760;
constexpr CaptionPlacement previewPlacement {CaptionPosition::bottom, 0.2};

QToolButton *toolButton(const QString &name, const QString &help, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setToolTip(help);
    return button;
}

QToolButton *symbolButton(const QString &symbol, const QString &help, QWidget *parent)
{
    QToolButton *button = toolButton(symbol, help, parent);
    button->setIcon(kit::Icons::icon(symbol, 16, kit::colour(kit::Colour::bright)));
    button->setIconSize(QSize(16, 16));
    return button;
}

QLabel *placeholder(bool forText, QWidget *parent)
{
    auto *label = new QLabel(forText ? QStringLiteral("Select a favorite to edit")
                                     : QStringLiteral("Select a style to edit"),
                             parent);
    label->setAlignment(Qt::AlignCenter);
    kit::setTone(*label, kit::Colour::textSecondary);
    return label;
}

} // namespace

StylesWindowView::StylesWindowView(StyleStore &styles, bool forText, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
    , m_styles(styles)
    , m_forText(forText)
    , m_model(new StyleListModel(styles, this))
{
    setObjectName(QStringLiteral("StylesWindowView"));
    setChildrenCollapsible(false);
    addWidget(makeSidebar());
    m_detailPane = new QWidget(this);
    m_detailPane->setMinimumWidth(detailMinimum);
    auto *pane = new QVBoxLayout(m_detailPane);
    pane->setContentsMargins(0, 0, 0, 0);
    addWidget(m_detailPane);
    setStretchFactor(1, 1);
    setSizes({sidebarIdeal, detailMinimum});
    // After the model's own connection, so the rows are current when these run.
    connect(&styles, &StyleStore::stylesChanged, this, &StylesWindowView::storeChanged);
    connect(&styles, &StyleStore::defaultStyleIDChanged, this, &StylesWindowView::updateButtons);
    // Both calls need what was built above: showDetail() the pane and its layout, updateButtons()
    // the toolbar's buttons. Nothing is selected yet, so this puts up the placeholder; showEvent()
    // picks the default style later.
    showDetail();
    updateButtons();
}

QWidget *StylesWindowView::makeSidebar()
{
    auto *sidebar = new QWidget(this);
    sidebar->setMinimumWidth(sidebarMinimum);
    sidebar->setMaximumWidth(sidebarMaximum);
    m_list = new QListView(sidebar);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new StyleRow(m_styles, m_forText, m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    kit::useThinScrollBars(*m_list);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setUniformItemSizes(true);
    // setModel() gives the view a new selection model, so this connection has to follow it.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StylesWindowView::listSelectionChanged);
    connect(m_list, &QListView::customContextMenuRequested, this, [this](const QPoint &point) {
        // A click below the last row gives an invalid index, whose row is -1; no menu opens when
        // the model has no id for the row.
        if (std::unique_ptr<QMenu> menu = rowMenu(m_list->indexAt(point).row())) {
            // popup() returns while the menu is still open, so the unique_ptr gives it up and the
            // menu deletes itself on closing. Left with the unique_ptr, it would be destroyed as
            // soon as it appeared.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu.release()->popup(m_list->viewport()->mapToGlobal(point));
        }
    });
    auto *divider = new QFrame(sidebar);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    auto *column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_list, 1);
    column->addWidget(divider);
    column->addWidget(makeToolbar(sidebar));
    return sidebar;
}

QWidget *StylesWindowView::makeToolbar(QWidget *parent)
{
    auto *toolbar = new QWidget(parent);
    m_add = symbolButton(QStringLiteral("plus"),
                         m_forText ? QStringLiteral("New favorite") : QStringLiteral("New style"), toolbar);
    m_remove = symbolButton(QStringLiteral("minus"), QStringLiteral("Delete style"), toolbar);
    m_duplicate
        = symbolButton(QStringLiteral("plus.square.on.square"), QStringLiteral("Duplicate style"), toolbar);
    m_setDefault = toolButton(QStringLiteral("Set Default"),
                              m_forText ? QStringLiteral("Use the selected favorite for new texts")
                                        : QStringLiteral("Use the selected style for new subtitle tracks"),
                              toolbar);
    m_setDefault->setText(QStringLiteral("Set Default"));
    m_presets = symbolButton(QStringLiteral("ellipsis.circle"), QString(), toolbar);
    m_presets->setFixedWidth(24);
    m_presets->setPopupMode(QToolButton::InstantPopup);
    kit::hideMenuArrow(*m_presets);
    m_presetsMenu = new QMenu(m_presets);
    m_presets->setMenu(m_presetsMenu);
    connectToolbar();

    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(6);
    for (QToolButton *button : {m_add, m_remove, m_duplicate})
        row->addWidget(button);
    row->addStretch(1);
    row->addWidget(m_setDefault);
    row->addWidget(m_presets);
    return toolbar;
}

void StylesWindowView::connectToolbar()
{
    // The entries depend on which presets the store lacks, so they are rebuilt each time the menu
    // opens.
    connect(m_presetsMenu, &QMenu::aboutToShow, this, &StylesWindowView::fillPresetsMenu);

    connect(m_add, &QToolButton::clicked, this, &StylesWindowView::addStyle);
    connect(m_remove, &QToolButton::clicked, this, [this] {
        if (const std::optional<CaptionStyle> style = selected())
            remove(*style);
    });
    connect(m_duplicate, &QToolButton::clicked, this, [this] {
        if (const std::optional<CaptionStyle> style = selected())
            duplicate(*style);
    });
    connect(m_setDefault, &QToolButton::clicked, this, [this] {
        if (const std::optional<CaptionStyle> style = selected())
            m_styles.setDefaultStyleID(style->id);
    });
}

std::optional<CaptionStyle> StylesWindowView::selected() const
{
    if (!m_selection)
        return std::nullopt;
    const QList<CaptionStyle> &styles = m_styles.styles();
    const auto found = std::find_if(styles.begin(), styles.end(),
                                    [this](const CaptionStyle &style) { return style.id == *m_selection; });
    return found == styles.end() ? std::nullopt : std::optional<CaptionStyle>(*found);
}

void StylesWindowView::select(std::optional<QUuid> id)
{
    m_selection = std::move(id);
    showSelectionInList();
    showDetail();
    updateButtons();
}

std::unique_ptr<QMenu> StylesWindowView::rowMenu(int row)
{
    const std::optional<QUuid> id = m_model->idAt(row);
    if (!id)
        return nullptr;
    // The actions keep copies of the id and the style, as they run after this method has returned.
    // remove() searches the store again by id, so a style that went away while the menu was open
    // is skipped.
    const CaptionStyle style = m_styles.style(*id);
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction(QStringLiteral("Set as Default"), this, [this, id] { m_styles.setDefaultStyleID(*id); });
    menu->addAction(QStringLiteral("Duplicate"), this, [this, style] { duplicate(style); });
    menu->addSeparator();
    QAction *remove = menu->addAction(QStringLiteral("Delete"), this, [this, style] { this->remove(style); });
    // The last style cannot be deleted from here: with two styles the action is enabled, with one
    // it is not. updateButtons() applies the same limit to the minus button.
    remove->setEnabled(m_styles.styles().size() >= 2);
    DestructiveRole::mark(*remove);
    return menu;
}

void StylesWindowView::showEvent(QShowEvent *event)
{
    QSplitter::showEvent(event);
    // This runs on later shows too, so an existing choice is kept and the default is taken when
    // nothing is selected.
    if (!m_selection && m_styles.defaultStyleID())
        select(m_styles.defaultStyleID());
}

void StylesWindowView::fillPresetsMenu()
{
    m_presetsMenu->clear();
    const QList<CaptionStyle> missing = m_styles.missingPresets();
    if (!missing.isEmpty()) {
        m_presetsMenu->addSection(QStringLiteral("Add Preset"));
        // Each action captures its own copy of the preset, because the list is gone by the time
        // one is chosen. The id to select is taken from what addPreset() returns.
        for (const CaptionStyle &preset : missing) {
            m_presetsMenu->addAction(preset.name, this,
                                     [this, preset] { select(m_styles.addPreset(preset).id); });
        }
        m_presetsMenu->addSeparator();
    }
    DestructiveRole::mark(*m_presetsMenu->addAction(QStringLiteral("Reset to Presets"), this,
                                                    &StylesWindowView::resetToPresets));
}

// m_selection is not reset here even when its style has gone: the detail pane then falls back to
// the placeholder and the buttons that act on a style are disabled. If a later change brings the
// id back, the style is shown again.
void StylesWindowView::storeChanged()
{
    showSelectionInList();
    showDetail();
    updateButtons();
}

void StylesWindowView::listSelectionChanged()
{
    // showSelectionInList() changes the selection itself and the signal arrives during that call;
    // without this test it would enter select() again.
    if (m_showingSelection)
        return;
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    select(rows.isEmpty() ? std::nullopt : m_model->idAt(rows.first().row()));
}

void StylesWindowView::showSelectionInList()
{
    m_showingSelection = true;
    const std::optional<int> row = m_selection ? m_model->rowOf(*m_selection) : std::nullopt;
    if (row) {
        const QModelIndex index = m_model->index(*row);
        m_list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_list->scrollTo(index);
    } else {
        m_list->selectionModel()->clearSelection();
    }
    m_showingSelection = false;
}

void StylesWindowView::showDetail()
{
    const std::optional<QUuid> shown = selected() ? m_selection : std::nullopt;
    // The same style keeps its editor, so a store change, such as one the editor itself wrote,
    // does not rebuild it while the user is working in it. The test of m_detail lets the first
    // call build the placeholder, when both ids are still empty.
    if (m_detail && shown == m_editing)
        return;
    // Deleting the widget also takes it out of the pane's layout, which therefore holds one detail
    // at a time.
    delete m_detail;
    m_editing = shown;
    if (shown) {
        StyleStore &styles = m_styles;
        // The callbacks hold the store and a copy of the id, not the view, so an editor keeps to
        // the style it was built for when m_selection moves on.
        const QUuid id = *shown;
        // A write for a style the store no longer holds (a file read back took it) is dropped, so
        // the editor cannot bring back what the reload removed.
        const auto write = [&styles, id](const CaptionStyle &style) {
            // style() returns a style rather than an optional, so whether the store still holds
            // the id is seen from the id of what comes back.
            if (style.id == id && styles.style(id).id == id)
                styles.upsert(style);
        };
        m_detail = new StyleEditorView(styles, {[&styles, id] { return styles.style(id); }, write}, m_forText,
                                       previewPlacement, m_detailPane);
    } else {
        m_detail = placeholder(m_forText, m_detailPane);
    }
    m_detailPane->layout()->addWidget(m_detail);
    // A layout shows a child added while it is on screen only a turn later, at its old size: the
    // page would show for a frame without its editor, what it covered still on screen.
    if (m_detailPane->isVisible()) {
        m_detail->setGeometry(m_detailPane->contentsRect());
        m_detail->show();
    }
}

void StylesWindowView::updateButtons()
{
    const std::optional<CaptionStyle> style = selected();
    m_remove->setEnabled(style && m_styles.styles().size() >= 2);
    m_duplicate->setEnabled(style.has_value());
    m_setDefault->setEnabled(style && style->id != m_styles.defaultStyleID());
}

void StylesWindowView::addStyle()
{
    const CaptionStyle style = newStyle(m_styles, m_forText);
    // Stored first, because select() finds the style by looking its id up in the store and would
    // otherwise show the placeholder.
    m_styles.upsert(style);
    select(style.id);
}

void StylesWindowView::remove(const CaptionStyle &style)
{
    const QList<CaptionStyle> &styles = m_styles.styles();
    const auto found = std::find_if(styles.begin(), styles.end(),
                                    [&style](const CaptionStyle &s) { return s.id == style.id; });
    if (found == styles.end())
        return;
    // Read first: removing the row can make the list report a new selection, which would change
    // m_selection before the test below.
    const bool wasSelected = m_selection == style.id;
    // The store removes by position: with styles A, B and C and B to delete, the offset is 1.
    m_styles.remove({qsizetype(found - styles.begin())});
    if (wasSelected)
        select(m_styles.defaultStyleID());
}

void StylesWindowView::duplicate(const CaptionStyle &style)
{
    select(m_styles.duplicate(style).id);
}

void StylesWindowView::resetToPresets()
{
    m_styles.resetToPresets();
    // The style selected before may be gone after the reset, so the default takes over.
    select(m_styles.defaultStyleID());
}

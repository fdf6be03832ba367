/*
 * Keeps a kit pop-up list in step with a StyledMenu value and turns the user's choice back into a
 * callback. setMenu() stores the value and, when needed, calls rebuild(), which derives m_rows,
 * fills the model from them and ends in showSelection(). Row i of the model is m_rows[i]; pick()
 * depends on that to map the activated index to a row, so the two are replaced together.
 * m_shownRow remembers the row a pop-up should show, so that the list can return to it after an
 * extra is chosen.
 */
#include "StyledPopUpButton.h"

#include "StyledMenuDrawing.h"
#include "StyledMenuRows.h"
#include "kit/TypeScale.h"

#include <QHBoxLayout>
#include <QListView>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int minimumCharacters = 6;
constexpr std::chrono::milliseconds debugDelay {3000};
std::chrono::milliseconds replacedDebugDelay {0};
constexpr char debugVariable[] = "VISTREL_DEBUG_POPUP";
constexpr char debugFileVariable[] = "VISTREL_DEBUG_POPUP_FILE";

QIcon iconOf(const QImage &image)
{
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The caller takes ownership; rebuild() hands the item to the model at once. Titles, headers and
// separators get no flags, so the list neither enables nor selects them.
QStandardItem *modelRow(const StyledMenuRow &row)
{
    auto *item = new QStandardItem(row.title);
    item->setFlags(row.choosable() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    item->setData(static_cast<int>(row.kind), StyledMenuRow::kindRole);
    if (row.choosable())
        item->setData(row.id, StyledMenuRow::idRole);
    if (row.kind == StyledMenuRow::Kind::separator)
        item->setData(QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
    if (row.font)
        item->setData(*row.font, Qt::FontRole);
    if (!row.image.isNull()) {
        item->setData(row.image, StyledMenuRow::imageRole);
        item->setData(iconOf(row.image), Qt::DecorationRole);
    }
    item->setData(row.checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return item;
}

// Width and height grow separately: images of 60 x 20 and 40 x 30 give 60 x 30. Without an image
// the size keeps its invalid default, which counts as empty, and the fallback is returned.
QSize largestImage(const QList<StyledMenuRow> &rows, QSize fallback)
{
    QSizeF largest;
    for (const StyledMenuRow &row : rows) {
        if (!row.image.isNull())
            largest = largest.expandedTo(row.image.deviceIndependentSize());
    }
    return largest.isEmpty() ? fallback : largest.toSize();
}

} // namespace

StyledPopUpButton::StyledPopUpButton(StyledMenu menu, QWidget *parent)
    : QWidget(parent)
    , m_menu(std::move(menu))
    , m_popUp(new kit::PopUpList(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Low hugging and compression resistance: the button stretches and shrinks with its container.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_popUp->setFont(kit::font(kit::TextRole::subheadline));
    m_popUp->setModel(new QStandardItemModel(m_popUp));
    m_popUp->setItemDelegate(new StyledMenuDelegate(m_popUp));
    m_popUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_popUp->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // activated comes from the user's choice and not from setCurrentIndex(), so showSelection()
    // does not run the callbacks.
    connect(m_popUp, &QComboBox::activated, this, [this](int index) { pick(index); });
    layout->addWidget(m_popUp);
    rebuild();
}

StyledPopUpButton::~StyledPopUpButton() = default;

void StyledPopUpButton::setMenu(StyledMenu menu)
{
    // Compared before m_menu is overwritten, and apart from the signature, which does not contain
    // the pull-down title.
    const bool titleChanged = menu.pullDownTitle != m_menu.pullDownTitle;
    m_menu = std::move(menu);
    scheduleDebugPopUp();
    if (!titleChanged && styledMenuSignature(m_menu) == m_signature)
        return;
    rebuild();
}

const StyledMenu &StyledPopUpButton::menu() const
{
    return m_menu;
}

QString StyledPopUpButton::debugName() const
{
    if (m_menu.pullDownTitle)
        return *m_menu.pullDownTitle;
    if (!m_menu.sections.isEmpty() && m_menu.sections.first().title == QStringLiteral("Vist"))
        return QStringLiteral("font");
    return {};
}

void StyledPopUpButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    scheduleDebugPopUp();
}

void StyledPopUpButton::rebuild()
{
    m_signature = styledMenuSignature(m_menu);
    m_rows = styledMenuRows(m_menu);
    const QString title = m_menu.pullDownTitle.value_or(QString());
    m_popUp->setPullDownTitle(title);
    m_popUp->setMinimumContentsLength(std::max<int>(minimumCharacters, title.size()));
    auto *model = static_cast<QStandardItemModel *>(m_popUp->model());
    model->clear();
    for (const StyledMenuRow &row : m_rows)
        model->appendRow(modelRow(row));
    auto *list = static_cast<QListView *>(m_popUp->view());
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        list->setRowHidden(int(row), m_rows[row].kind == StyledMenuRow::Kind::title);
    // A pop-up is as wide as a few characters and the image of the row it shows; a pull-down shows
    // no row, only its title.
    m_popUp->setIconSize(
        title.isEmpty()
            ? largestImage(m_rows, m_popUp->style()->pixelMetric(QStyle::PM_SmallIconSize) * QSize(1, 1))
            : QSize());
    // The list is as wide as its widest row, however narrow the panel makes the button; the list
    // takes the view's minimum width as its own.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth()
                          + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Comes last, because clearing and refilling the model disturbs the combo box's current index;
    // a combo box filled from empty can choose its first row by itself.
    showSelection();
}

void StyledPopUpButton::showSelection()
{
    m_shownRow = -1;
    // Without a selection, or as a pull-down, the loop body does not run and the index stays at
    // -1, which shows no row.
    for (qsizetype i = 0; m_menu.selection && !m_popUp->isPullDown() && i < m_rows.size(); ++i) {
        if (m_rows[i].kind == StyledMenuRow::Kind::item && m_rows[i].id == *m_menu.selection) {
            m_shownRow = int(i);
            break;
        }
    }
    m_popUp->setCurrentIndex(m_shownRow);
}

// The callbacks may replace the menu, so what they need is copied first.
void StyledPopUpButton::pick(qsizetype row)
{
    if (row < 0 || row >= m_rows.size() || !m_rows[row].choosable())
        return;
    const StyledMenuRow chosen = m_rows[row];
    if (chosen.kind == StyledMenuRow::Kind::extra) {
        // The list has already moved to the extra's row. It goes back before the action runs, so
        // that a menu set by the action keeps its own selection.
        m_popUp->setCurrentIndex(m_shownRow);
        // The row may come from an earlier menu, since setMenu() can keep the built rows, so its
        // offset is checked against the present extras.
        if (chosen.extra < m_menu.extras.size()) {
            const std::function<void()> action = m_menu.extras[chosen.extra].action;
            if (action)
                action();
        }
        return;
    }
    if (!m_popUp->isPullDown())
        m_shownRow = int(row);
    const std::function<void(const QString &)> onSelect = m_menu.onSelect;
    if (onSelect)
        onSelect(chosen.id);
}

void StyledPopUpButton::replaceDebugDelay(std::chrono::milliseconds delay)
{
    replacedDebugDelay = delay;
}

void StyledPopUpButton::scheduleDebugPopUp()
{
    if (m_debugScheduled || !isVisible() || !qEnvironmentVariableIsSet(debugVariable))
        return;
    if (qEnvironmentVariable(debugVariable) != debugName())
        return;
    m_debugScheduled = true;
    // With this as its context the timer does not fire once the button is destroyed. The rows are
    // read when it fires, so they are those of the latest build.
    QTimer::singleShot(replacedDebugDelay.count() > 0 ? replacedDebugDelay : debugDelay, this, [this] {
        if (qEnvironmentVariableIsSet(debugFileVariable))
            writeStyledMenuRows(m_rows, qEnvironmentVariable(debugFileVariable));
        openMenu();
    });
}

void StyledPopUpButton::openMenu()
{
    m_popUp->showPopup();
}

/*
 * Builds the row for an ordinary folder and keeps its symbol and tooltip in step with the disk.
 * Each paint asks whether the folder is present and passes the answer to showPresence(), which
 * touches the widgets only when the answer has changed. Hovering is separate: enter and leave go
 * to showHover(), which sets the flag and the remove button together. The folder itself is fixed
 * for the life of the row.
 */
#include "workspace/widgets/sidebar/MediaFolderRow.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "kit/widgets/text/ElidedText.h"
#include "workspace/widgets/sidebar/FolderRowParts.h"
#include "workspace/windows/WelcomeTexts.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

MediaFolderRow::MediaFolderRow(AppState &state, const QUrl &folder, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_folder(folder)
    , m_symbol(new QLabel(this))
    , m_name(new kit::ElidedText(Qt::ElideMiddle, this))
    , m_remove(FolderRowParts::removeButton(
          QStringLiteral("Stop using this folder in place. Videos that already use its files keep them."),
          this))
{
    setObjectName(QStringLiteral("MediaFolderRow"));
    // Qt repaints a widget with this attribute when the pointer enters or leaves it. As
    // paintEvent() tests the folder, pointing at the row also refreshes its presence.
    setAttribute(Qt::WA_Hover);
    m_symbol->setFixedSize(12, 12);
    m_symbol->setAlignment(Qt::AlignCenter);
    m_name->setFont(kit::font(kit::TextRole::subheadline, kit::Weight::regular));
    m_name->setText(FolderRowParts::folderName(folder));

    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 1, 0, 1);
    line->setSpacing(5);
    line->addWidget(m_symbol);
    line->addWidget(m_name, 1);
    line->addSpacing(4);
    line->addWidget(m_remove);

    connect(m_remove, &QToolButton::clicked, this, [this] { FolderRowParts::remove(m_state, m_folder); });
    // Sets the symbol and tooltip before the first paint, so that showsPresent() has a real answer
    // from the start.
    showPresence(Welcome::isPresentMediaFolder(folder));
    showHover(false);
}

QString MediaFolderRow::name() const
{
    return m_name->text();
}

QMenu *MediaFolderRow::makeContextMenu()
{
    auto *menu = new QMenu(this);
    FolderRowParts::addFolderActions(*menu, m_state, m_folder);
    return menu;
}

// Paints nothing itself: the symbol, name and button are child widgets. The paint serves as the
// moment to test the folder again, so a folder that disappears shows its warning at the next
// repaint, not at once.
void MediaFolderRow::paintEvent(QPaintEvent *)
{
    showPresence(Welcome::isPresentMediaFolder(m_folder));
}

void MediaFolderRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    showHover(true);
}

void MediaFolderRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    showHover(false);
}

void MediaFolderRow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = makeContextMenu();
    // popup() does not wait for a choice, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void MediaFolderRow::showPresence(bool present)
{
    // This ends the cycle with paintEvent(): a new pixmap asks for another repaint, which tests
    // the folder again, finds the same answer and stops here. At construction `m_present` is
    // empty, which equals neither true nor false, so the first call gets through.
    if (m_present == present)
        return;
    m_present = present;
    m_symbol->setPixmap(present ? kit::Icons::pixmap(u"folder", 10, kit::colour(kit::Colour::textSecondary),
                                                     devicePixelRatioF())
                                : kit::Icons::pixmap(u"exclamationmark.triangle.fill", 10,
                                                     kit::colour(kit::Colour::warning), devicePixelRatioF()));
    setToolTip(Welcome::mediaFolderTooltip(m_folder, present));
}

void MediaFolderRow::showHover(bool hovering)
{
    // The flag and the button change together, because removeOpacity() answers from the flag and
    // not from the button.
    m_hovering = hovering;
    FolderRowParts::showRemoveHover(*m_remove, hovering);
}

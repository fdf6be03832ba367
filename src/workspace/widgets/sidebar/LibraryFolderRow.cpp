/*
 * Builds the sidebar row for a folder that is a library and turns its mouse events into folder
 * actions. Name and tooltip are taken from the folder once, at construction. Enter and leave both
 * end in showHover(), which keeps the flag behind removeOpacity() in step with the button's look.
 * Removing acts on the editor state and leaves the row as it is; the sidebar drops the row when it
 * rebuilds its list.
 */
#include "workspace/widgets/sidebar/LibraryFolderRow.h"

#include "kit/widgets/text/ElidedText.h"
#include "kit/widgets/text/Labels.h"
#include "model/workspace/CanonicalPath.h"
#include "workspace/media/LibraryLink.h"
#include "workspace/widgets/sidebar/FolderRowParts.h"
#include "workspace/widgets/sidebar/LibraryIcon.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

LibraryFolderRow::LibraryFolderRow(AppState &state, const QUrl &folder, QWidget *parent)
    : LibraryCard(7, parent)
    , m_state(state)
    , m_folder(folder)
    , m_name(new kit::ElidedText(Qt::ElideMiddle, this))
    , m_remove(FolderRowParts::removeButton(
          QStringLiteral("Stop using this library in place. Videos that already use its clips keep them."),
          this))
{
    setObjectName(QStringLiteral("LibraryFolderRow"));
    setAttribute(Qt::WA_Hover);
    m_name->setFont(kit::font(kit::TextRole::subheadline, kit::Weight::semibold));
    m_name->setText(FolderRowParts::folderName(folder));
    QLabel *badge = kit::makeLabel(QStringLiteral("Tessaline library"), kit::TextRole::small,
                                   kit::Weight::medium, kit::Colour::text, this);
    kit::setTextColour(*badge, tint());
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_name);
    texts->addWidget(badge);

    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(6, 4, 6, 4);
    line->setSpacing(7);
    line->addWidget(new LibraryIcon(22, this));
    // The stretch gives the spare width to the texts, which keeps the remove button at the right
    // edge and lets a long name be cut in its middle.
    line->addLayout(texts, 1);
    line->addSpacing(4);
    line->addWidget(m_remove);

    setToolTip(QStringLiteral("A Tessaline library, recognized: its clips are used in place and Claude Code "
                              "can search it from this workspace.\n")
               + QDir::cleanPath(localPath(folder)));
    connect(m_remove, &QToolButton::clicked, this, [this] { FolderRowParts::remove(m_state, m_folder); });
    // Gives the button its dim look at once, since enter and leave events come later.
    showHover(false);
}

QString LibraryFolderRow::name() const
{
    return m_name->text();
}

// The menu is a child of the row, so one that its caller does not delete goes with the row at the
// latest.
QMenu *LibraryFolderRow::makeContextMenu()
{
    auto *menu = new QMenu(this);
    // The action holds its own copy of the folder and reads nothing from the row when it runs.
    menu->addAction(QStringLiteral("Open in Tessaline"), menu,
                    [folder = m_folder] { LibraryLink::open(folder); });
    FolderRowParts::addFolderActions(*menu, m_state, m_folder);
    return menu;
}

void LibraryFolderRow::enterEvent(QEnterEvent *event)
{
    LibraryCard::enterEvent(event);
    showHover(true);
}

void LibraryFolderRow::leaveEvent(QEvent *event)
{
    LibraryCard::leaveEvent(event);
    showHover(false);
}

void LibraryFolderRow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = makeContextMenu();
    // popup() returns while the menu is still open, so it cannot be deleted here. Without this
    // attribute, menus from earlier right clicks would pile up as children of the row.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LibraryFolderRow::showHover(bool hovering)
{
    m_hovering = hovering;
    FolderRowParts::showRemoveHover(*m_remove, hovering);
}

/*
 * Builds one row of the recent list and keeps its look in step with the disk and the pointer.
 * showPresence() sets the symbol, subtitle and "Locate…", while showHover() sets the remove icon
 * and asks for a new background. Each paint checks the folder and passes the answer to
 * showPresence(), which acts only on a change. Clicks go to the workspace commands; forgetting a
 * folder changes the shared recent list, and StartView then makes its rows again.
 */
#include "workspace/widgets/welcome/RecentWorkspaceRow.h"

#include "kit/Icons.h"
#include "kit/widgets/text/ElidedText.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/desktop/FileReveal.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/preferences/RecentWorkspaces.h"
#include "platform/process/Async.h"
#include "workspace/state/WorkspaceOpening.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/windows/WelcomeRules.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The symbol and both texts sit in a layout inside the open button, while "Locate…" and the remove
// button are its siblings, so a click on either of those two does not open the workspace.
RecentWorkspaceRow::RecentWorkspaceRow(AppState &state, const QUrl &folder, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_folder(folder)
    , m_open(kit::makeButton({}, kit::ButtonRole::plain, this))
    , m_symbol(new QLabel(m_open))
    , m_subtitle(new kit::ElidedText(Qt::ElideMiddle, m_open))
    , m_locate(new QPushButton(QStringLiteral("Locate…"), this))
    , m_remove(new QToolButton(this))
{
    setObjectName(QStringLiteral("RecentWorkspaceRow"));
    setFixedHeight(Welcome::recentRowHeight);
    setAttribute(Qt::WA_Hover);

    m_symbol->setFixedWidth(20);
    m_symbol->setAlignment(Qt::AlignCenter);
    // A long name ends in "…" with the whole name as its tooltip, never cut mid-letter.
    auto *title
        = new kit::ElidedText(kit::font(kit::TextRole::body, kit::Weight::semibold), Qt::ElideRight, m_open);
    title->setObjectName(QStringLiteral("RecentTitle"));
    // cleanPath() drops a trailing slash, with which fileName() would be empty: "/work/Films/"
    // becomes "/work/Films" and gives "Films".
    title->setText(QFileInfo(QDir::cleanPath(localPath(folder))).fileName());
    kit::setTone(*title, kit::Colour::text);
    m_subtitle->setFont(kit::font(kit::TextRole::caption, kit::Weight::regular));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(title);
    texts->addWidget(m_subtitle);
    auto *label = new QHBoxLayout(m_open);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(10);
    label->addWidget(m_symbol);
    label->addLayout(texts, 1);
    // QPushButton takes its size hint from its own text and icon, not from a layout put inside it,
    // so the room for the two lines of text has to be set by hand.
    m_open->setMinimumHeight(30);

    m_locate->setFont(kit::font(kit::TextRole::subheadline, kit::Weight::regular));
    m_locate->setFocusPolicy(Qt::NoFocus);
    kit::setButtonRole(*m_locate, kit::ButtonRole::bordered);
    m_remove->setAutoRaise(true);
    m_remove->setFixedSize(20, 20);
    m_remove->setIconSize(QSize(13, 13));
    m_remove->setToolTip(QStringLiteral("Remove from this list (the folder is left alone)"));
    kit::setButtonRole(*m_remove, kit::ButtonRole::plain);

    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(14, 7, 14, 7);
    line->setSpacing(10);
    line->addWidget(m_open, 1);
    line->addWidget(m_locate);
    line->addWidget(m_remove);

    connect(m_open, &QPushButton::clicked, this, [this] { openWorkspace(m_state, m_folder); });
    connect(m_locate, &QPushButton::clicked, this,
            [this] { Async::detach(locateRecentWorkspace(m_state, m_folder)); });
    connect(m_remove, &QToolButton::clicked, this, &RecentWorkspaceRow::forget);
    showPresence(Welcome::isPresentFolder(folder));
    showHover(false);
}

QString RecentWorkspaceRow::subtitle() const
{
    return m_subtitle->text();
}

// The row is the menu's parent, so a menu that nobody deletes goes away with the row. Presence is
// asked of the disk here and not read from m_present, which may date from an earlier paint.
QMenu *RecentWorkspaceRow::makeContextMenu()
{
    auto *menu = new QMenu(this);
    if (Welcome::isPresentFolder(m_folder)) {
        const QString path = QDir::cleanPath(localPath(m_folder));
        menu->addAction(QStringLiteral("Reveal in File Manager"), this, [path] { FileReveal::reveal(path); });
    }
    menu->addAction(QStringLiteral("Remove from List"), this, &RecentWorkspaceRow::forget);
    return menu;
}

void RecentWorkspaceRow::paintEvent(QPaintEvent *)
{
    // A change found here alters child widgets, which can cause another paint. That paint finds
    // m_present already up to date and changes nothing, so the repaints come to an end.
    showPresence(Welcome::isPresentFolder(m_folder));
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), kit::colour(kit::Colour::fillSubtle));
}

void RecentWorkspaceRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    showHover(true);
}

void RecentWorkspaceRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    showHover(false);
}

void RecentWorkspaceRow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = makeContextMenu();
    // popup() returns while the menu is still open, so it cannot be deleted at the end of this
    // method; the attribute makes it delete itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void RecentWorkspaceRow::showPresence(bool present)
{
    // An empty optional equals neither true nor false, so the constructor's call always gets past
    // this test and sets the first look. After that the icon and texts are made again only when
    // presence flips.
    if (m_present == present)
        return;
    m_present = present;
    m_symbol->setPixmap(present ? kit::Icons::pixmap(u"folder", 14, kit::colour(kit::Colour::textSecondary),
                                                     devicePixelRatioF())
                                : kit::Icons::pixmap(u"questionmark.folder", 14,
                                                     kit::colour(kit::Colour::warning), devicePixelRatioF()));
    m_subtitle->setText(Welcome::recentSubtitle(m_folder, present));
    kit::setTextColour(*m_subtitle,
                       present ? kit::colour(kit::Colour::textSecondary, 0.7)
                               : kit::colour(kit::Colour::warning, 0.9));
    m_locate->setVisible(!present);
}

void RecentWorkspaceRow::showHover(bool hovering)
{
    m_hovering = hovering;
    m_remove->setIcon(kit::Icons::pixmap(u"xmark.circle.fill", 13,
                                         kit::colour(kit::Colour::textSecondary, hovering ? 1.0 : 0.35),
                                         devicePixelRatioF()));
    // paintEvent() draws the hover background from m_hovering, so a change of the flag shows only
    // after a repaint.
    update();
}

void RecentWorkspaceRow::forget()
{
    // The stored list is changed first and then read back into the state. In the other order the
    // state would take a list that still holds this folder.
    Workspace::forget(m_folder, AppDefaults::standard());
    workspaceState(m_state).recentWorkspaces.set(Workspace::recent(AppDefaults::standard()));
}

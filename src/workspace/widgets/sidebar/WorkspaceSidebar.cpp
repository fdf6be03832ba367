/*
 * Assembles the sidebar from blocks made by the make…() methods and keeps two of them current. A
 * change of workspaceURL runs showWorkspace(), a change of mediaFolders runs showFolders(); both
 * read the state afresh. The controls work the other way: they call commands on the editor state
 * and leave the view alone, so what the user sees changes through those two signals. The blocks
 * must exist before either show method runs, since these write to labels, buttons and a layout
 * that the make…() methods create.
 */
#include "workspace/widgets/sidebar/WorkspaceSidebar.h"

#include "account/AccountStore.h"
#include "account/widgets/AccountCard.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/EditorServices.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "kit/Icons.h"
#include "kit/widgets/text/ElidedText.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/process/Async.h"
#include "workspace/media/MediaFolderCommands.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/sidebar/LibraryFolderRow.h"
#include "workspace/widgets/sidebar/MediaFolderRow.h"
#include "workspace/widgets/sidebar/WelcomeAction.h"
#include "workspace/windows/WelcomeTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The pointer is taken by value, so the coroutine's frame keeps its own copy while the panel is
// open. A null pointer ends the task without a panel.
QCoro::Task<> addFolders(StatePointer state)
{
    if (state)
        co_await addMediaFolderPanel(*state);
}

// Like addFolders(), this is a function with a parameter and not a coroutine lambda: a lambda's
// captures live in the closure, which may be gone when the coroutine resumes, while parameters are
// copied into its frame.
QCoro::Task<> importProject(StatePointer state)
{
    if (state)
        co_await openProjectPanel(*state);
}

} // namespace

WorkspaceSidebar::WorkspaceSidebar(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("WorkspaceSidebar"));
    auto *icon = new QLabel(this);
    icon->setPixmap(kit::Icons::appMark(64, devicePixelRatioF()));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 20);
    column->setSpacing(10);
    column->addWidget(icon);
    column->addWidget(kit::makeLabel(QStringLiteral("Vistrel"), kit::TextRole::largeTitle, kit::Weight::bold,
                                     kit::Colour::text, this));
    column->addWidget(kit::makeLabel(QStringLiteral("A simple editor. Nothing extra."),
                                     kit::TextRole::callout, kit::Weight::regular, kit::Colour::textSecondary,
                                     this));
    column->addSpacing(8);
    column->addWidget(makeWorkspaceBlock());
    column->addSpacing(10);
    column->addWidget(makeFolderSection());
    // Takes the spare height, which pushes the actions and the account card to the foot of the
    // column.
    column->addStretch(1);
    column->addSpacing(12);
    column->addWidget(makeActions());
    column->addSpacing(4);
    column->addWidget(makeAccountCard());

    // With `this` as context, both connections end with the sidebar. The slots take no value and
    // look the state up themselves, so an extra signal costs work but does no harm.
    connect(&workspaceState(state).workspaceURL, &ObservedSignals::changed, this,
            &WorkspaceSidebar::showWorkspace);
    connect(&workspaceState(state).mediaFolders, &ObservedSignals::changed, this,
            &WorkspaceSidebar::showFolders);
    // The signals report later changes; these calls fill in what the state holds already.
    showWorkspace();
    showFolders();
}

QString WorkspaceSidebar::workspaceName() const
{
    return m_name->text();
}

QString WorkspaceSidebar::workspaceLocation() const
{
    return m_location->text();
}

// Makes the heading with its "Close" button and, below, the name and location labels, both left
// empty for showWorkspace() to fill.
QWidget *WorkspaceSidebar::makeWorkspaceBlock()
{
    auto *block = new QWidget(this);
    auto *heading = kit::makeLabel(QStringLiteral("WORKSPACE"), kit::TextRole::small, kit::Weight::bold,
                                   kit::Colour::textTertiary, block);
    m_close = kit::makeButton({}, kit::ButtonRole::plain, block);
    m_close->setText(QStringLiteral("Close"));
    m_close->setFont(kit::font(kit::TextRole::caption, kit::Weight::medium));
    kit::setTextColour(*m_close, kit::colour(kit::Colour::textSecondary));
    m_close->setToolTip(QStringLiteral("Close this workspace. Nothing is deleted; open it again any time."));
    // Whatever closeWorkspace() returns goes straight to showRefusal(). Nothing is cleared here:
    // the name and location change when workspaceURL does.
    connect(m_close, &QPushButton::clicked, this, [this] { showRefusal(m_state, closeWorkspace(m_state)); });
    auto *header = new QHBoxLayout;
    header->addWidget(heading);
    header->addStretch();
    header->addWidget(m_close);

    m_name = kit::makeLabel({}, kit::TextRole::callout, kit::Weight::semibold, kit::Colour::text, block);
    m_location = new kit::ElidedText(Qt::ElideMiddle, block);
    m_location->setFont(kit::font(kit::TextRole::caption, kit::Weight::regular));
    kit::setTextColour(*m_location, kit::colour(kit::Colour::textTertiary));
    auto *lines = new QVBoxLayout(block);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    lines->addLayout(header);
    lines->addWidget(m_name);
    lines->addWidget(m_location);
    return block;
}

// Makes both forms of the section at once, the empty one (text and large action) and the filled
// one (rows and "Add another"). showFolders() picks between them by visibility, so neither has to
// be rebuilt.
QWidget *WorkspaceSidebar::makeFolderSection()
{
    m_folderSection = new QWidget(this);
    m_folderSection->setObjectName(QStringLiteral("MediaFolders"));
    m_noFolders = kit::makeLabel(
        QStringLiteral(
            "None yet. Footage in a media folder is used in place; everything else is copied into its "
            "video."),
        kit::TextRole::caption, kit::Weight::regular, kit::Colour::textTertiary, m_folderSection);
    // Without wrapping, the label would ask for the full width of its text on one line and force
    // the column wider.
    m_noFolders->setWordWrap(true);
    m_addFolder = new WelcomeAction(QStringLiteral("Add Media Folder…"), QStringLiteral("folder.badge.plus"),
                                    {}, m_folderSection);
    m_addAnother = kit::makeButton({}, kit::ButtonRole::plain, m_folderSection);
    m_addAnother->setIcon(
        kit::Icons::pixmap(u"plus", 9, kit::colour(kit::Colour::textTertiary), devicePixelRatioF()));
    m_addAnother->setIconSize(QSize(9, 9));
    m_addAnother->setText(QStringLiteral("Add another"));
    m_addAnother->setFont(kit::font(kit::TextRole::caption, kit::Weight::medium));
    kit::setTextColour(*m_addAnother, kit::colour(kit::Colour::textTertiary));
    m_addAnother->setToolTip(QStringLiteral("Add another folder whose files are used in place"));
    // The two buttons have different classes, and a braced list in a range-for needs one element
    // type, hence the casts to the shared base. Both start the same panel, detached so that the
    // click handler need not wait for it.
    for (QAbstractButton *add :
         {static_cast<QAbstractButton *>(m_addFolder), static_cast<QAbstractButton *>(m_addAnother)})
        connect(add, &QAbstractButton::clicked, this, [this] { Async::detach(addFolders(&m_state)); });

    m_rowList = new QVBoxLayout;
    m_rowList->setContentsMargins(0, 0, 0, 0);
    m_rowList->setSpacing(5);
    auto *section = new QVBoxLayout(m_folderSection);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(5);
    section->addWidget(kit::makeLabel(QStringLiteral("MEDIA FOLDERS"), kit::TextRole::small,
                                      kit::Weight::bold, kit::Colour::textTertiary, m_folderSection));
    section->addWidget(m_noFolders);
    // Nesting the row layout here, before any rows exist, ties it to the section: widgets added to
    // it later become children of `m_folderSection`.
    section->addLayout(m_rowList);
    section->addWidget(m_addFolder);
    section->addWidget(m_addAnother, 0, Qt::AlignLeft);
    return m_folderSection;
}

QWidget *WorkspaceSidebar::makeActions()
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // One line of the action table: the texts for the button and what a click does with the state.
    struct Row
    {
        const char *title;
        const char *symbol;
        const char *shortcut;
        std::function<void(AppState &)> action;
    };
    // The order here is the order on screen and in actions(). An empty shortcut leaves the far end
    // of the button blank.
    const Row rows[] = {
        {"New Video", "plus.square", "Ctrl+N",
         [](AppState &state) { workspaceState(state).newVideoSheet.set(true); }},
        {"Clone Reel…", "sparkles.rectangle.stack", "Ctrl+Shift+N",
         [](AppState &state) {
             // Without a shell the click does nothing.
             if (ApplicationShell *shell = applicationShell(state))
                 shell->cloneReel(state);
         }},
        {"Import Project…", "square.and.arrow.down", "Ctrl+O",
         [](AppState &state) { Async::detach(importProject(&state)); }},
        {"Reveal Workspace", "folder", "", [](AppState &state) { revealWorkspace(state); }},
    };
    for (const Row &row : rows) {
        // The titles need UTF-8 because the "…" in them is outside Latin-1; symbol names and
        // shortcuts are plain ASCII.
        auto *action = new WelcomeAction(QString::fromUtf8(row.title), QString::fromLatin1(row.symbol),
                                         QString::fromLatin1(row.shortcut), box);
        // The action is copied into the connection, since `rows` is gone when this method returns
        // and a reference to it would dangle by the first click.
        connect(action, &QAbstractButton::clicked, this, [this, run = row.action] { run(m_state); });
        column->addWidget(action);
        m_actions.append(action);
    }
    return box;
}

QWidget *WorkspaceSidebar::makeAccountCard()
{
    // The callback binds the editor state itself, not the sidebar, and looks up the dialogs when
    // it is called. The card is made without a parent and gets one when the constructor adds it to
    // the column.
    return new AccountCard({AccountStore::shared(), [&state = m_state]() -> DialogService & {
                                return editorServices(state).dialogs();
                            }});
}

void WorkspaceSidebar::showWorkspace()
{
    const std::optional<QUrl> workspace = workspaceState(m_state).workspaceURL();
    // cleanPath() drops a trailing slash, which would leave fileName() empty: "/media/Reels/"
    // becomes "/media/Reels" and shows as "Reels". With no workspace both labels are blank.
    m_name->setText(workspace ? QFileInfo(QDir::cleanPath(localPath(*workspace))).fileName() : QString());
    m_location->setText(workspace ? Welcome::workspaceLocation(*workspace) : QString());
}

// Replaces the whole list instead of comparing old and new, so order and duplicates follow
// mediaFolders exactly.
void WorkspaceSidebar::showFolders()
{
    // Later, not now: the change may come from a click on one of these rows' own buttons.
    for (QWidget *row : std::as_const(m_rows)) {
        // Until the event loop deletes it, the old row is still a child of the section. Hiding it
        // keeps it from showing among the new rows, and taking it out of the layout frees its
        // place at once.
        row->hide();
        m_rowList->removeWidget(row);
        row->deleteLater();
    }
    // From here on folderRows() no longer names rows that are waiting to be deleted.
    m_rows.clear();
    for (const QUrl &folder : workspaceState(m_state).mediaFolders()) {
        // The kind of row is chosen here, once per rebuild. The cast gives both branches of the
        // conditional a common type, as the two row classes do not convert to each other.
        QWidget *row = Welcome::isLibraryFolder(folder)
            ? static_cast<QWidget *>(new LibraryFolderRow(m_state, folder))
            : new MediaFolderRow(m_state, folder);
        // The rows are made without a parent; adding them to the layout hands them to the section,
        // which then owns them.
        m_rowList->addWidget(row);
        m_rows.append(row);
    }
    // With no folders the text and the large action show; from one folder on "Add another" takes
    // their place.
    const bool none = m_rows.isEmpty();
    m_noFolders->setVisible(none);
    m_addFolder->setVisible(none);
    m_addAnother->setVisible(!none);
}

/*
 * Builds the sheet's widgets once and then refills them from the editor state. The make functions
 * create the sections, connectState() ties each observed value to the show function that depends
 * on it, and redraw() runs them all for the first fill. Buttons that change the project or
 * workspace start a command and leave the display alone; the new state comes back through the
 * observed signals. The sheet has a fixed size, so showFolders(), showMedia() and
 * setShowingMedia() end in fitHeight().
 */
#include "workspace/widgets/media/WorkspaceSheet.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "kit/Icons.h"
#include "kit/Spacing.h"
#include "kit/widgets/sheets/SheetFrame.h"
#include "kit/widgets/text/ElidedText.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/desktop/FileReveal.h"
#include "platform/process/Async.h"
#include "workspace/folder/ShownPaths.h"
#include "workspace/media/LibraryLink.h"
#include "workspace/media/MediaExport.h"
#include "workspace/media/MediaFolderCommands.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/media/FolderPanelRow.h"
#include "workspace/widgets/media/LibraryFolderPanelRow.h"
#include "workspace/widgets/media/MediaFileList.h"
#include "workspace/widgets/media/MediaFileModel.h"
#include "workspace/windows/VideoSheetRules.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int sheetWidth = 560;

QLabel *noteLabel(const QString &text, QWidget *parent)
{
    auto *note = kit::makeLabel(text, kit::TextRole::caption, kit::Weight::regular, kit::Colour::textTertiary,
                                parent);
    // Wrapping makes a note's height depend on its width, which is why fitHeight() asks the layout
    // for a height for a given width.
    note->setWordWrap(true);
    return note;
}

// A section: its title in small capitals, an optional note that wraps, then its content.
QWidget *section(const QString &title, QLabel *note, QWidget *content, QWidget *parent)
{
    // The note and the content arrive with other parents; adding them to this box's layout makes
    // them its children.
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(
        kit::makeLabel(title, kit::TextRole::small, kit::Weight::bold, kit::Colour::textTertiary, box));
    if (note)
        column->addWidget(note);
    column->addWidget(content);
    return box;
}

QPushButton *smallButton(const QString &text, QWidget *parent)
{
    QPushButton *button = kit::makeButton(text, kit::ButtonRole::bordered, parent);
    button->setFont(kit::font(kit::TextRole::subheadline, kit::Weight::regular));
    return button;
}

QWidget *row(QWidget *parent, int spacing)
{
    auto *line = new QWidget(parent);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return line;
}

QHBoxLayout *rowLayout(QWidget *line)
{
    // The cast is unchecked, so pass only widgets made by row(), whose layout is a QHBoxLayout.
    return static_cast<QHBoxLayout *>(line->layout());
}

} // namespace

WorkspaceSheet::Desktop WorkspaceSheet::systemDesktop()
{
    // Both functions take a local path, not a URL. The constructor accepts another pair, so
    // opening and revealing can be replaced without touching the sheet.
    return {[](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
            [](const QString &path) { FileReveal::reveal(path); }};
}

WorkspaceSheet::WorkspaceSheet(AppState &state, QWidget *parent, Desktop desktop)
    : kit::SheetFrame(QStringLiteral("Video"), parent)
    , m_state(state)
    , m_desktop(std::move(desktop))
{
    setObjectName(QStringLiteral("WorkspaceSheet"));
    setFixedWidth(sheetWidth);
    QVBoxLayout *column = content();
    column->setSpacing(kit::Spacing::section);
    // The order of these calls is the order on screen. All sections must exist before
    // connectState() and redraw(), because the show functions use their widgets without null
    // checks.
    column->addWidget(makeBusyRow());
    column->addWidget(makeNameSection());
    column->addWidget(makeWorkspaceSection());
    column->addWidget(makeFoldersSection());
    column->addWidget(makeMediaSection());
    column->addWidget(makeBottomRow());
    connectState();
    redraw();
    // Comes after redraw(), when showName() has settled whether the field is enabled: a disabled
    // field cannot take focus.
    m_name->setFocus();
}

QWidget *WorkspaceSheet::makeBusyRow()
{
    m_busy = row(this, 6);
    auto *spinner = new QProgressBar(m_busy);
    // An empty range turns the bar into a busy indicator that shows no progress value.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(40, 6);
    rowLayout(m_busy)->addWidget(spinner);
    rowLayout(m_busy)->addWidget(kit::makeLabel(QStringLiteral("Copying files into videos…"),
                                                kit::TextRole::subheadline, kit::Colour::textSecondary,
                                                m_busy));
    rowLayout(m_busy)->addStretch();
    return m_busy;
}

QWidget *WorkspaceSheet::makeNameSection()
{
    auto *line = row(this, 8);
    m_name = new QLineEdit(line);
    m_name->setPlaceholderText(QStringLiteral("Name"));
    m_name->setFont(kit::font(kit::TextRole::body, kit::Weight::regular));
    m_reset = smallButton(QStringLiteral("Reset"), line);
    m_reset->setToolTip(QStringLiteral("Put the current name back"));
    m_rename = smallButton(QStringLiteral("Rename"), line);
    rowLayout(line)->addWidget(m_name, 1);
    rowLayout(line)->addWidget(m_reset);
    rowLayout(line)->addWidget(m_rename);
    // Connected once both buttons exist, since showButtons() sets their state on every change of
    // the text. That covers Reset as well: putting the name back changes the text, which disables
    // Reset again.
    connect(m_name, &QLineEdit::textChanged, this, &WorkspaceSheet::showButtons);
    connect(m_name, &QLineEdit::returnPressed, this, &WorkspaceSheet::rename);
    connect(m_reset, &QPushButton::clicked, this, [this] { m_name->setText(projectName(m_state)); });
    connect(m_rename, &QPushButton::clicked, this, &WorkspaceSheet::rename);
    m_nameNote = noteLabel(QString(), this);
    return section(QStringLiteral("NAME"), m_nameNote, line, this);
}

QWidget *WorkspaceSheet::makeWorkspaceSection()
{
    auto *line = row(this, 10);
    auto *symbol = new QLabel(line);
    symbol->setPixmap(
        kit::Icons::pixmap(u"folder", 16, kit::colour(kit::Colour::textSecondary), devicePixelRatioF()));
    m_workspaceName
        = kit::makeLabel(QString(), kit::TextRole::body, kit::Weight::semibold, kit::Colour::text, line);
    m_workspacePath = new kit::ElidedText(kit::font(kit::TextRole::caption), Qt::ElideMiddle, line);
    kit::setTone(*m_workspacePath, kit::Colour::textTertiary);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(m_workspaceName);
    texts->addWidget(m_workspacePath);
    m_reveal = smallButton(QStringLiteral("Reveal in File Manager"), line);
    rowLayout(line)->addWidget(symbol);
    rowLayout(line)->addLayout(texts, 1);
    rowLayout(line)->addWidget(m_reveal);
    // Reads the workspace from the state at the click, so the button needs no update when the
    // workspace changes.
    connect(m_reveal, &QPushButton::clicked, this, [this] { revealWorkspace(m_state); });
    return section(QStringLiteral("WORKSPACE"), nullptr, line, this);
}

QWidget *WorkspaceSheet::makeFoldersSection()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_noFolders = kit::makeLabel(QStringLiteral("None yet."), kit::TextRole::callout, kit::Weight::regular,
                                 kit::Colour::textTertiary, content);
    // Starts empty and holds nothing but folder rows, so showFolders() can clear it completely
    // without touching the label above or the button below.
    m_folders = new QVBoxLayout;
    m_folders->setSpacing(8);
    m_addFolder = smallButton(QStringLiteral("Add Media Folder…"), content);
    column->addWidget(m_noFolders);
    column->addLayout(m_folders);
    column->addWidget(m_addFolder, 0, Qt::AlignLeft);
    // The detached task is given the state and nothing of the sheet, so it does not depend on
    // these widgets.
    connect(m_addFolder, &QPushButton::clicked, this,
            [this] { Async::detach(addMediaFolderPanel(m_state)); });
    return section(
        QStringLiteral("MEDIA FOLDERS"),
        noteLabel(QStringLiteral("Footage in these folders is used where it is. Anything else you import "
                                 "is copied into its video. A Tessaline library works as one, tags and "
                                 "highlights included."),
                  this),
        content, this);
}

QWidget *WorkspaceSheet::makeMediaSection()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_noMedia = kit::makeLabel(QStringLiteral("No media yet."), kit::TextRole::callout, kit::Weight::regular,
                               kit::Colour::textTertiary, content);
    // Groups the toggle, "Export All…" and the list, so showMedia() can swap them for the "No
    // media yet." label as one. Hiding the group leaves the list's own expanded or collapsed
    // setting as it was.
    m_mediaGroup = new QWidget(content);
    auto *group = new QVBoxLayout(m_mediaGroup);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(6);
    auto *label = row(m_mediaGroup, 8);
    m_toggle = new QToolButton(label);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setAutoRaise(true);
    m_toggle->setFont(kit::font(kit::TextRole::callout, kit::Weight::regular));
    kit::setButtonRole(*m_toggle, kit::ButtonRole::plain);
    m_exportAll = smallButton(QStringLiteral("Export All…"), label);
    rowLayout(label)->addWidget(m_toggle);
    rowLayout(label)->addStretch();
    rowLayout(label)->addWidget(m_exportAll);
    m_list = new MediaFileList(m_mediaGroup);
    group->addWidget(label);
    group->addWidget(m_list);
    column->addWidget(m_noMedia);
    column->addWidget(m_mediaGroup);
    connect(m_toggle, &QToolButton::clicked, this, [this] { setShowingMedia(!isShowingMedia()); });
    // Takes every row of the model, whether the list is expanded or not. The assets are copied and
    // moved into the task, so a later setRows() does not alter an export already started.
    connect(m_exportAll, &QPushButton::clicked, this, [this] {
        QList<MediaAsset> assets;
        for (const MediaFileRow &file : m_list->files().rows())
            assets.append(file.asset);
        Async::detach(MediaExport::exportAll(m_state, std::move(assets)));
    });
    connect(m_list, &MediaFileList::openRequested, this,
            [this](const MediaAsset &asset) { m_desktop.open(localPath(asset.url)); });
    connect(m_list, &MediaFileList::revealRequested, this,
            [this](const MediaAsset &asset) { m_desktop.reveal(localPath(asset.url)); });
    connect(m_list, &MediaFileList::exportRequested, this,
            [this](const MediaAsset &asset) { Async::detach(MediaExport::exportFile(m_state, asset)); });
    // Needs the toggle and the list made above. This section is not in the sheet's column yet, so
    // the height set here is provisional and redraw() sets the one that counts.
    setShowingMedia(false);
    return section(
        QStringLiteral("MEDIA IN THIS VIDEO"),
        noteLabel(QStringLiteral("Click a file to open it, drag it out to copy it anywhere, or export it."),
                  this),
        content, this);
}

QWidget *WorkspaceSheet::makeBottomRow()
{
    auto *line = row(this, 8);
    m_done = kit::makeButton(QStringLiteral("Done"), kit::ButtonRole::prominent, line);
    rowLayout(line)->addStretch();
    rowLayout(line)->addWidget(m_done);
    // Only clears the flag; the sheet does not close itself here.
    connect(m_done, &QPushButton::clicked, this,
            [this] { workspaceState(m_state).workspacePanel.set(false); });
    return line;
}

void WorkspaceSheet::connectState()
{
    // The media rows are built with the project's folder too, so a new URL refreshes them along
    // with the name. showMedia() comes second because its fitHeight() then also takes in a name
    // note whose text has changed.
    connect(&documentState(m_state).projectURL, &ObservedSignals::changed, this, [this] {
        showName();
        showMedia();
    });
    // Any edit of the project lands here, so showMedia() runs often; m_uses is a member so that
    // its counts carry over from one run to the next.
    connect(&documentState(m_state).project, &ObservedSignals::changed, this, &WorkspaceSheet::showMedia);
    connect(&workspaceState(m_state).consolidating, &ObservedSignals::changed, this,
            [this] { m_busy->setVisible(workspaceState(m_state).consolidating()); });
    connect(&workspaceState(m_state).workspaceURL, &ObservedSignals::changed, this,
            &WorkspaceSheet::showWorkspace);
    connect(&workspaceState(m_state).mediaFolders, &ObservedSignals::changed, this,
            &WorkspaceSheet::showFolders);
}

void WorkspaceSheet::redraw()
{
    m_busy->setVisible(workspaceState(m_state).consolidating());
    showName();
    showWorkspace();
    showFolders();
    showMedia();
}

void WorkspaceSheet::showName()
{
    const QString name = projectName(m_state);
    // Compared with the name last shown, not with the field, so that typed text survives a signal
    // that leaves the name alone. With "Trip" shown and "Trip 2" typed, such a signal changes
    // nothing; once the project is called "Trip 2" the names differ and the field is set.
    if (name != m_shownName) {
        m_shownName = name;
        m_name->setText(name);
    }
    const bool workspaceProject = VideoSheet::isWorkspaceProject(documentState(m_state).projectURL());
    m_name->setEnabled(workspaceProject);
    m_nameNote->setText(VideoSheet::nameNote(workspaceProject));
    // Called even when the text stayed the same, because a new URL alone can change whether
    // renaming is possible.
    showButtons();
}

void WorkspaceSheet::showButtons()
{
    const QString current = projectName(m_state);
    // The comparison is exact, so a single added space already enables Reset. Whether the text
    // will do as a new name is left to canRename().
    m_reset->setEnabled(m_name->text() != current);
    m_rename->setEnabled(VideoSheet::canRename(
        VideoSheet::isWorkspaceProject(documentState(m_state).projectURL()), m_name->text(), current));
}

void WorkspaceSheet::rename()
{
    // Reached from the button and from Return in the field, and Return does not look at whether
    // the button is enabled. The result goes straight to showRefusal(), and the field is not
    // touched here: a new name arrives through showName().
    showRefusal(m_state, VideoSheet::rename(m_state, m_name->text()));
}

void WorkspaceSheet::showWorkspace()
{
    const std::optional<QUrl> workspace = workspaceState(m_state).workspaceURL();
    // Cleaning drops a trailing slash, without which fileName() would be empty: "/media/Films/"
    // becomes "/media/Films" and gives "Films". With no workspace both labels are cleared.
    const QString path = workspace ? QDir::cleanPath(localPath(*workspace)) : QString();
    m_workspaceName->setText(workspace ? QFileInfo(path).fileName() : QString());
    m_workspacePath->setText(workspace ? Workspace::shownPath(path) : QString());
}

void WorkspaceSheet::showFolders()
{
    // takeAt() hands over the layout item but not its widget, so the two are disposed of
    // separately. The widget goes through deleteLater() because a row may still be in the middle
    // of emitting its own signal, and it is hidden first so that it does not linger on screen
    // until then.
    while (QLayoutItem *item = m_folders->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    // Rows are rebuilt from scratch rather than matched with the old ones, so each one reflects
    // what is on disk now.
    const QList<QUrl> folders = workspaceState(m_state).mediaFolders();
    m_noFolders->setVisible(folders.isEmpty());
    for (const QUrl &folder : folders)
        m_folders->addWidget(makeFolderRow(folder));
    fitHeight();
}

QWidget *WorkspaceSheet::makeFolderRow(const QUrl &folder)
{
    // Shared by both kinds of row. It captures only the sheet, and the connections below use the
    // sheet as context, so they end with it.
    const auto stop
        = [this](const QUrl &stopped) { Async::detach(removeMediaFolderChecked(m_state, stopped)); };
    const QString path = localPath(folder);
    // A folder counts as a library when it exists and holds an entry called "library.db". A folder
    // without one, or one that is missing, gets the plain row, which is told through `exists`
    // which of the two it is.
    const bool exists = QFileInfo::exists(path);
    // A library that has gone is shown as the missing folder it now is.
    if (exists && QFileInfo::exists(QDir(path).filePath(QStringLiteral("library.db")))) {
        auto *library = new LibraryFolderPanelRow(folder, this);
        connect(library, &LibraryFolderPanelRow::openRequested, this,
                [](const QUrl &opened) { LibraryLink::open(opened); });
        connect(library, &LibraryFolderPanelRow::stopRequested, this, stop);
        return library;
    }
    auto *plain = new FolderPanelRow(folder, exists, this);
    connect(plain, &FolderPanelRow::stopRequested, this, stop);
    return plain;
}

void WorkspaceSheet::showMedia()
{
    const Project &project = documentState(m_state).project();
    QList<MediaFileRow> rows = MediaFiles::rows(project, projectFolder(m_state), m_uses.count(project));
    m_noMedia->setVisible(rows.isEmpty());
    m_mediaGroup->setVisible(!rows.isEmpty());
    // The rows must be read before the move below empties them. Without files the text is cleared
    // although the group is hidden, because mediaSummary() returns it as it stands.
    m_toggle->setText(rows.isEmpty() ? QString() : MediaFiles::summary(rows));
    m_list->files().setRows(std::move(rows));
    // Has to follow setRows(): the reset renews the list's size hint, and an expanded list changes
    // the height the sheet needs.
    fitHeight();
}

void WorkspaceSheet::setShowingMedia(bool showing)
{
    m_toggle->setArrowType(showing ? Qt::DownArrow : Qt::RightArrow);
    // This hidden flag is the only record of the choice; isShowingMedia() reads it back and the
    // toggle inverts it.
    m_list->setVisible(showing);
    fitHeight();
}

void WorkspaceSheet::fitHeight()
{
    QLayout *column = layout();
    if (!column)
        return;
    // Applies pending layout changes first, so the height is worked out from the widgets as they
    // are now. Expanding a list of three rows, for example, adds the list's 104 and the group's
    // spacing of 6. The width passed is the fixed sheetWidth, which holds before the sheet is
    // first shown as well.
    column->activate();
    setFixedHeight(column->hasHeightForWidth() ? column->totalHeightForWidth(sheetWidth)
                                               : column->totalSizeHint().height());
}

QString WorkspaceSheet::nameNote() const
{
    return m_nameNote->text();
}

QString WorkspaceSheet::workspaceName() const
{
    return m_workspaceName->text();
}

QString WorkspaceSheet::workspacePath() const
{
    return m_workspacePath->text();
}

QString WorkspaceSheet::foldersNote() const
{
    // isHidden() tells whether this label itself was hidden. isVisible() would also be false while
    // the sheet is not on screen, and the note would then look empty. mediaNote(),
    // isShowingMedia() and isBusy() use it for the same reason.
    return m_noFolders->isHidden() ? QString() : m_noFolders->text();
}

QList<FolderPanelRow *> WorkspaceSheet::folderRows() const
{
    QList<FolderPanelRow *> rows;
    for (QWidget *shown : folderRowWidgets()) {
        // The cast drops rows that are not a FolderPanelRow, so positions here can differ from
        // those in folderRowWidgets().
        if (auto *plain = qobject_cast<FolderPanelRow *>(shown))
            rows.append(plain);
    }
    return rows;
}

QList<QWidget *> WorkspaceSheet::folderRowWidgets() const
{
    // Read from the layout and not from the child widgets, because rows replaced by showFolders()
    // stay children until their deferred deletion but have already left the layout.
    QList<QWidget *> widgets;
    for (int i = 0; i < m_folders->count(); ++i) {
        if (QWidget *shown = m_folders->itemAt(i)->widget())
            widgets.append(shown);
    }
    return widgets;
}

QString WorkspaceSheet::mediaNote() const
{
    return m_noMedia->isHidden() ? QString() : m_noMedia->text();
}

QString WorkspaceSheet::mediaSummary() const
{
    return m_toggle->text();
}

bool WorkspaceSheet::isShowingMedia() const
{
    return !m_list->isHidden();
}

bool WorkspaceSheet::isBusy() const
{
    return !m_busy->isHidden();
}

void WorkspaceSheet::keyPressEvent(QKeyEvent *event)
{
    // Key_Enter is the keypad's key. The name field emits returnPressed, which renames, and then
    // lets the key travel on to its parents; accepting it below stops the same press from also
    // reaching the base class.
    const bool submit = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Escape must not dismiss the sheet, and Return in the name field belongs to the field alone.
    if (event->key() == Qt::Key_Escape || (submit && focusWidget() == m_name)) {
        event->accept();
        return;
    }
    kit::SheetFrame::keyPressEvent(event);
}

// ActivationChange comes both when the window gains and when it loses activation, and the
// isActiveWindow() test keeps only the gain. The check is needed because the observed list of
// folders does not change when a folder merely disappears from disk.
void WorkspaceSheet::changeEvent(QEvent *event)
{
    kit::SheetFrame::changeEvent(event);
    // A folder deleted or restored in the file manager shows when the sheet is back in front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showFolders();
}

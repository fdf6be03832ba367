/*
 * Asks the person questions through four coroutines that share one path: each builds a dialog over
 * the window m_parentWindow gives at that moment, hands it to answerOf(), and returns what its
 * reader takes from the closed dialog. The two file panels are both built by fileDialog() and
 * share m_recentFolders, which startFolder() and places() read before a panel opens and remember()
 * updates once it is answered. Callers see a cancelled question as an ordinary value, not as an
 * error.
 */
#include "app/widgets/dialogs/QtDialogService.h"

#include "app/widgets/dialogs/DialogClosing.h"
#include "app/widgets/dialogs/PanelFilter.h"
#include "app/widgets/dialogs/ServicePanel.h"
#include "editor/state/EditorServices.h"
#include "editor/state/StatePointer.h"
#include "kit/widgets/sheets/AlertBox.h"
#include "kit/widgets/sheets/PromptBox.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "workspace/state/WorkspaceState.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>

#include <functional>

namespace {

// Wide enough for the places and the name, size, kind and date columns side by side.
constexpr QSize kPanelSize(900, 560);
constexpr int kPlacesWidth = 170;
// The places list: home, Videos, the workspace and a few recent folders fit without scrolling.
constexpr int kPlaces = 8, kRecentPlaces = 4;

kit::AlertBox::Symbol symbolOf(AlertRequest::Style style)
{
    return style == AlertRequest::Style::informational ? kit::AlertBox::Symbol::information
                                                       : kit::AlertBox::Symbol::warning;
}

// Shows `dialog` and, once it has closed, gives what read() takes from it with its result code,
// while the dialog still exists; `gone` when it went with its window. The dialog is deleted
// afterwards, never before its answer is read.
template<class Answer>
QCoro::Task<Answer> answerOf(QDialog *dialog, Answer gone, std::function<Answer(int result)> read)
{
    // The parent window may delete the dialog while the coroutine is suspended; the guarded
    // pointer turns null then, where `dialog` would dangle.
    const QPointer<QDialog> held(dialog);
    dialog->open();
    const int result = co_await DialogClosing(dialog);
    // The readers hold plain pointers to the dialog, so read() must not run once it has gone.
    if (!held)
        co_return gone;
    Answer answer = read(result);
    held->deleteLater();
    co_return answer;
}

void makeWindowModal(QDialog *dialog, QWidget *parent)
{
    // Window modality blocks the windows above the dialog in its parent chain; without a parent it
    // would block nothing, so the whole application is blocked instead.
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
}

// Opens the panel at a size where its columns fit, on a small screen too: the size, kind and date
// columns take what their rows need, the name column the rest, and the places beside them are
// wide enough to read.
void fitColumns(QFileDialog *dialog, const QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // On an 800 by 600 screen the limit is 720 by 540, so the panel opens at that size; on a large
    // one it keeps 900 by 560.
    const QSize size = screen ? kPanelSize.boundedTo(screen->availableSize() * 0.9) : kPanelSize;
    dialog->resize(size);
    // The view and the splitter are found by the object names Qt gives them in its own dialog; if
    // a lookup finds nothing, that part of the layout keeps Qt's defaults.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        // Left on, this would stretch the last column too, and it would compete with the name
        // column for the spare width.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter")))
        splitter->setSizes({kPlacesWidth, size.width() - kPlacesWidth});
}

ServicePanel *fileDialog(QWidget *parent, const QString &title, const QString &directory,
                         const QStringList &extensions)
{
    // The panel has an owner only when there is a parent; in either case answerOf() deletes it
    // after the answer is read.
    auto *dialog = new ServicePanel(parent, title, directory);
    makeWindowModal(dialog, parent);
    fitColumns(dialog, parent);
    if (!extensions.isEmpty())
        dialog->setNameFilter(panelFilter(extensions));
    return dialog;
}

// Lets the folder panel take several folders: Qt's own panel selects one row in Directory mode,
// but gives every selected row once its views allow more.
void allowSeveralFolders(QFileDialog *dialog)
{
    for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>(
             QRegularExpression(QStringLiteral("^(listView|treeView)$"))))
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

} // namespace

QtDialogService::QtDialogService(std::function<QWidget *()> parentWindow,
                                 std::function<QList<QUrl>()> workspaces)
    : m_parentWindow(std::move(parentWindow))
    , m_workspaces(std::move(workspaces))
{
}

void QtDialogService::install(AppState &state, std::function<QWidget *()> parentWindow)
{
    // The service keeps the lambda for as long as it lives, so the state is held through a pointer
    // that is checked on each call, not by reference.
    const StatePointer editor(&state);
    editorServices(state).setDialogService(
        std::make_unique<QtDialogService>(std::move(parentWindow), [editor]() -> QList<QUrl> {
            // Runs anew for each panel, so the folders are those of the moment the question is
            // asked.
            if (!editor)
                return {};
            const WorkspaceState &workspace = workspaceState(*editor);
            QList<QUrl> folders = workspace.recentWorkspaces();
            // The open workspace may be among the recent ones as well; places() drops the second
            // mention.
            if (const std::optional<QUrl> open = workspace.workspaceURL())
                folders.prepend(*open);
            return folders;
        }));
}

void QtDialogService::installFor(AppState &state, std::function<QWidget *()> parentWindow)
{
    // On the offscreen platform nothing is set, so the state keeps the dialog service it already
    // has.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        install(state, std::move(parentWindow));
}

QString QtDialogService::startFolder(const QString &requested) const
{
    if (!requested.isEmpty())
        return nearestFolder(requested);
    // Only the newest folder is tried: if it has been removed since, the panel opens in Videos,
    // not in the next recent folder.
    if (!m_recentFolders.isEmpty() && QFileInfo(m_recentFolders.first()).isDir())
        return m_recentFolders.first();
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return QFileInfo(videos).isDir() ? videos : QDir::homePath();
}

// Records the folder of an answer for the next panel: the chosen folder itself, or the one holding
// the chosen file. A cancelled panel arrives as an empty string and changes nothing.
void QtDialogService::remember(const QString &chosen, bool isFolder)
{
    if (chosen.isEmpty())
        return;
    const QString folder = isFolder ? chosen : QFileInfo(chosen).absolutePath();
    // Taking the folder out before putting it first keeps each one once: A, B, C, D with C chosen
    // becomes C, A, B, D, and choosing E instead gives E, A, B, C.
    m_recentFolders.removeAll(folder);
    m_recentFolders.prepend(folder);
    m_recentFolders = m_recentFolders.mid(0, kRecentPlaces);
}

QList<QUrl> QtDialogService::places() const
{
    QStringList folders {QDir::homePath(), QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)};
    for (const QUrl &workspace : m_workspaces ? m_workspaces() : QList<QUrl>())
        folders.append(workspace.toLocalFile());
    folders += m_recentFolders;
    QList<QUrl> places;
    for (const QString &folder : std::as_const(folders)) {
        // Cleaned paths make "/home/a/" and "/home/a" one place, and the first mention decides its
        // position.
        const QUrl place = QUrl::fromLocalFile(QDir::cleanPath(folder));
        // A workspace URL that is not a local file gives an empty path and is skipped here.
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !places.contains(place))
            places.append(place);
    }
    // The cut falls on the end of the list, so with many workspaces it is the folders of the last
    // choices that give way.
    return places.mid(0, kPlaces);
}

// Answers with the position of the clicked button in request.buttons, so buttons are added and
// looked up in the same order.
QCoro::Task<int> QtDialogService::alert(AlertRequest request)
{
    QWidget *parent = m_parentWindow();
    auto *box = new kit::AlertBox(symbolOf(request.style), request.title, request.message, parent);
    QList<QAbstractButton *> buttons;
    for (const QString &title : request.buttons)
        buttons.append(box->addButton(title, QMessageBox::ActionRole));
    const int cancel = ScriptedDialogService::cancelIndex(request);
    // value() gives null for a position outside the list, so a request without buttons leaves the
    // box without a default button.
    box->setDefaultButton(qobject_cast<QPushButton *>(buttons.value(0)));
    box->setEscapeButton(buttons.value(cancel));
    co_return co_await answerOf<int>(box, cancel, [box, buttons, cancel](int) {
        // The dialog's result code does not identify a custom button, so the clicked one is looked
        // up. A box closed without a click finds none and answers with the cancel position.
        const qsizetype chosen = buttons.indexOf(box->clickedButton());
        return chosen < 0 ? cancel : static_cast<int>(chosen);
    });
}

QCoro::Task<std::optional<QString>> QtDialogService::askText(TextRequest request)
{
    auto *prompt = new kit::PromptBox({request.title, request.message, request.placeholder, request.text,
                                       request.confirmButton, request.cancelButton},
                                      m_parentWindow());
    co_return co_await answerOf<std::optional<QString>>(prompt, std::nullopt,
                                                        [prompt](int result) -> std::optional<QString> {
                                                            // No value means the prompt was cancelled;
                                                            // confirming an empty field gives an empty string,
                                                            // which is a different answer.
                                                            if (result != QDialog::Accepted)
                                                                return std::nullopt;
                                                            return prompt->textValue();
                                                        });
}

QCoro::Task<QStringList> QtDialogService::chooseFiles(OpenPanelRequest request)
{
    ServicePanel *dialog
        = fileDialog(m_parentWindow(), request.title.isEmpty() ? request.message : request.title,
                     startFolder(request.directory), request.extensions);
    dialog->setSidebarUrls(places());
    if (request.choosesDirectories) {
        // The mode is set before the views are changed, because setFileMode() sets their selection
        // mode itself and would undo allowSeveralFolders().
        dialog->setFileMode(QFileDialog::Directory);
        // Read-only takes away the panel's own means of making a folder, along with renaming and
        // deleting.
        dialog->setOption(QFileDialog::ReadOnly, !request.createsDirectories);
        if (request.allowsMultiple)
            allowSeveralFolders(dialog);
        // A folder still to be made is named where it will be, ready to choose.
        if (request.createsDirectories && !request.directory.isEmpty())
            dialog->propose(request.directory);
    } else {
        dialog->setFileMode(request.allowsMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    dialog->setLabelText(QFileDialog::Accept,
                         request.prompt.isEmpty() ? QStringLiteral("Open") : request.prompt);
    const QStringList chosen = co_await answerOf<QStringList>(dialog, {}, [dialog](int result) {
        return result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    });
    // Several chosen files come from one panel, so the first stands for all; a cancelled panel
    // gives an empty string, which remember() ignores.
    remember(chosen.value(0), request.choosesDirectories);
    co_return chosen;
}

QCoro::Task<std::optional<QString>> QtDialogService::chooseSaveLocation(SavePanelRequest request)
{
    QFileDialog *dialog
        = fileDialog(m_parentWindow(), request.title.isEmpty() ? request.message : request.title,
                     startFolder(request.directory), request.extensions);
    dialog->setSidebarUrls(places());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Qt adds this suffix to a typed name that has none, so the first extension requested is the
    // one a bare name gets.
    if (!request.extensions.isEmpty())
        dialog->setDefaultSuffix(request.extensions.first());
    dialog->selectFile(request.fileName);
    const std::optional<QString> chosen = co_await answerOf<std::optional<QString>>(
        dialog, std::nullopt, [dialog](int result) -> std::optional<QString> {
            // The empty check keeps first() from being called on an empty list.
            if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
                return std::nullopt;
            return dialog->selectedFiles().first();
        });
    remember(chosen.value_or(QString()), false);
    co_return chosen;
}

/*
 * Turns a typed name and a parent folder into a new workspace. Each edit of the name and each
 * newly picked parent ends in showFolder(), which derives the path preview and the create button's
 * state from m_name and m_parent. create() passes those same two values to createWorkspace() and
 * either shows the problem it returns or clears the flag that closes the sheet. The folder panels
 * run as detached coroutines, so their answers arrive after the click has been handled, possibly
 * when the sheet is already gone.
 */
#include "workspace/widgets/sheets/NewWorkspaceSheet.h"

#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/StatePointer.h"
#include "kit/Icons.h"
#include "kit/Spacing.h"
#include "kit/widgets/sheets/SheetFrame.h"
#include "kit/widgets/text/ElidedText.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/dialogs/DialogService.h"
#include "platform/process/Async.h"
#include "workspace/folder/ProjectNames.h"
#include "workspace/folder/ShownPaths.h"
#include "workspace/state/WorkspaceCreation.h"
#include "workspace/state/WorkspaceOpening.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/sheets/SheetField.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The sheet can be destroyed while the panel is open, and `chosen` works on the sheet, so the
// QPointer is tested after the wait and before the call. An empty answer leaves the parent as it
// was. `panel` and `chosen` are taken by value because the coroutine outlives the call that starts
// it; `state` is a reference and must stay alive until the panel answers.
QCoro::Task<> askForParent(QPointer<NewWorkspaceSheet> sheet, AppState &state, OpenPanelRequest panel,
                           std::function<void(const QString &)> chosen)
{
    const QStringList paths = co_await editorServices(state).dialogs().chooseFiles(std::move(panel));
    if (sheet && !paths.isEmpty())
        chosen(paths.first());
}

// Runs on a later turn than the click that asked for it, so the state is tested before it is
// dereferenced.
QCoro::Task<> openPanel(StatePointer state)
{
    if (state)
        co_await openWorkspacePanel(*state);
}

} // namespace

// The order matters: makeWhereRow() creates the path labels and makeButtons() creates m_create,
// and showFolder() writes to all of them, so it can run only once both have returned.
NewWorkspaceSheet::NewWorkspaceSheet(AppState &state, QWidget *parent)
    : kit::SheetFrame(QStringLiteral("New Workspace"), parent)
    , m_state(state)
    , m_parent(defaultWorkspaceParent())
{
    setObjectName(QStringLiteral("NewWorkspaceSheet"));
    setSubtitle(
        QStringLiteral("A workspace is one folder: your videos, your caption and text styles, and the "
                       "media copied for them live inside it."));

    m_name = new QLineEdit(QStringLiteral("My Videos"), this);
    m_name->setPlaceholderText(QStringLiteral("Name"));
    m_name->setFont(kit::font(kit::TextRole::body, kit::Weight::regular));
    // The sheet takes the size of its content: the full-width field makes it the sheet's width.
    m_name->setMinimumWidth(kit::Spacing::sheetWidth - 2 * kit::Spacing::sheetMargin);
    m_where = new SheetField(QStringLiteral("Where"), SheetField::Need::required, makeWhereRow(), this);
    m_problem = kit::makeLabel(QString(), kit::TextRole::subheadline, kit::Weight::regular,
                               kit::Colour::warning, this);
    // The sentence wraps within the sheet's width. While hidden, the label takes no room in the
    // column.
    m_problem->setWordWrap(true);
    m_problem->hide();

    QVBoxLayout *column = content();
    column->setSpacing(14);
    // Ties the dialog to its size hint: it grows when the problem line appears, shrinks when it
    // goes, and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(new SheetField(QStringLiteral("Name"), SheetField::Need::required, m_name, this));
    column->addWidget(m_where);
    column->addWidget(m_problem);
    column->addWidget(makeButtons());

    // The initial name was set before this connection existed, so the first preview needs the
    // explicit call below.
    connect(m_name, &QLineEdit::textChanged, this, &NewWorkspaceSheet::showFolder);
    showFolder();
}

// Parent path and folder name are separate labels so that only the parent is elided and the new
// folder's name stands out in semibold. The stretch after them keeps the change button at the
// right end.
QWidget *NewWorkspaceSheet::makeWhereRow()
{
    auto *row = new QWidget(this);
    auto *symbol = new QLabel(row);
    symbol->setPixmap(
        kit::Icons::pixmap(u"folder", 14, kit::colour(kit::Colour::textSecondary), devicePixelRatioF()));
    m_parentPath = new kit::ElidedText(kit::font(kit::TextRole::callout), Qt::ElideMiddle, row);
    kit::setTone(*m_parentPath, kit::Colour::textSecondary);
    m_folderName
        = kit::makeLabel(QString(), kit::TextRole::callout, kit::Weight::semibold, kit::Colour::text, row);
    m_change = kit::makeButton(QStringLiteral("Change…"), kit::ButtonRole::bordered, row);
    m_change->setFont(kit::font(kit::TextRole::subheadline, kit::Weight::regular));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(symbol);
    line->addWidget(m_parentPath);
    line->addWidget(m_folderName);
    line->addStretch();
    line->addWidget(m_change);
    connect(m_change, &QPushButton::clicked, this, &NewWorkspaceSheet::pickParent);
    return row;
}

QWidget *NewWorkspaceSheet::makeButtons()
{
    auto *buttons = new QWidget(this);
    m_openExisting
        = kit::makeButton(QStringLiteral("Open an existing workspace…"), kit::ButtonRole::link, buttons);
    m_openExisting->setFont(kit::font(kit::TextRole::callout, kit::Weight::regular));
    QPushButton *cancel = kit::makeButton(QStringLiteral("Cancel"), kit::ButtonRole::bordered, buttons);
    m_create = kit::makeButton(QStringLiteral("Create Workspace"), kit::ButtonRole::prominent, buttons);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_openExisting);
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(m_create);
    connect(m_openExisting, &QPushButton::clicked, this, &NewWorkspaceSheet::openExisting);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_create, &QPushButton::clicked, this, &NewWorkspaceSheet::create);
    return buttons;
}

QString NewWorkspaceSheet::whereNote() const
{
    return m_where->note();
}

// isHidden() reports only whether the label itself was hidden. isVisible() would also be false
// while the sheet is not on screen, and a problem already set would be missed.
QString NewWorkspaceSheet::problem() const
{
    return m_problem->isHidden() ? QString() : m_problem->text();
}

// The one place that refreshes the preview. With the parent /srv/films and a cleaned name of
// "Trips", the row gets the shown forms of "/srv/films/" and "Trips", and the note that of
// "/srv/films/Trips".
void NewWorkspaceSheet::showFolder()
{
    const QString folderName = Workspace::cleanName(m_name->text());
    const QString parentPath = QDir::cleanPath(localPath(m_parent));
    QString shownParent = Workspace::shownPath(parentPath);
    // The slash joins the path to the name label beside it. A path that already ends in one, as
    // the root does, gets no second.
    if (!shownParent.endsWith(QLatin1Char('/')))
        shownParent += QLatin1Char('/');
    m_parentPath->setText(shownParent);
    m_folderName->setText(folderName);
    m_where->setNote(Workspace::shownPath(QDir(parentPath).filePath(folderName)));
    // Tests the typed text, not the cleaned name: a name made only of spaces turns the button off.
    m_create->setEnabled(!m_name->text().trimmed().isEmpty());
}

// The panel starts in the current parent, so a second change begins from the first choice. Its
// message quotes the folder name as it stands when the panel opens.
void NewWorkspaceSheet::pickParent()
{
    OpenPanelRequest panel;
    panel.choosesDirectories = true;
    panel.createsDirectories = true;
    panel.prompt = QStringLiteral("Choose");
    panel.message = QStringLiteral("The workspace folder “%1” is made inside the folder you choose.")
                        .arg(Workspace::cleanName(m_name->text()));
    panel.directory = localPath(m_parent);
    // The lambda holds a plain `this`; askForParent() calls it only after finding the sheet still
    // alive.
    Async::detach(askForParent(this, m_state, std::move(panel), [this](const QString &path) {
        m_parent = QUrl::fromLocalFile(path);
        showFolder();
    }));
}

// Public, so it can be called without a click; the check of the button keeps an empty name out on
// that route too.
void NewWorkspaceSheet::create()
{
    if (!m_create->isEnabled())
        return;
    // No value means success. The name goes over as typed, not as the cleaned form shown in the
    // preview.
    const std::optional<QString> problem = createWorkspace(m_state, m_name->text(), m_parent, QString(), {});
    m_problem->setText(problem.value_or(QString()));
    m_problem->setVisible(problem.has_value());
    // Clearing the flag closes the sheet, so it comes last, after the members have been used.
    if (!problem)
        workspaceState(m_state).newWorkspaceSheet.set(false);
}

void NewWorkspaceSheet::showEvent(QShowEvent *event)
{
    kit::SheetFrame::showEvent(event);
    // Window managers differ in whether a new dialog takes the keyboard; the sheet asks for it.
    activateWindow();
    m_name->setFocus();
}

// The timer's context is the document state, not the sheet: a timer bound to the sheet would be
// dropped if the sheet were destroyed before the next turn. For the same reason the lambda
// captures a StatePointer and not `this`.
void NewWorkspaceSheet::openExisting()
{
    workspaceState(m_state).newWorkspaceSheet.set(false);
    QTimer::singleShot(0, &documentState(m_state),
                       [state = StatePointer(&m_state)] { Async::detach(openPanel(state)); });
}

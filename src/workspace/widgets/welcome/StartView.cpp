/*
 * Lays out the start page as a centred column, fills its box of recent folders and answers Return.
 * showRecent() and answerReturn() put the same shown list to Welcome::returnOwner(), so the look
 * of the buttons and the effect of Return agree. The box and the buttons must exist before
 * showRecent() first runs, because it uses m_rowList, m_box and m_newWorkspace. The account pill
 * is outside the column and is placed by hand whenever the view is resized or the account cache
 * changes.
 */
#include "workspace/widgets/welcome/StartView.h"

#include "account/AccountStore.h"
#include "account/widgets/AccountButton.h"
#include "editor/state/EditorServices.h"
#include "kit/Icons.h"
#include "kit/Surfaces.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "kit/widgets/theme/ScrollAreas.h"
#include "platform/process/Async.h"
#include "workspace/state/WorkspaceOpening.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/welcome/RecentWorkspaceRow.h"
#include "workspace/windows/WelcomeRules.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The box of recent workspaces: a faint rounded panel with a faint border inside its edge.
class RecentBox : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    // Draws the card in place of QFrame's own frame, whose paintEvent() is not called.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        kit::paintCard(painter, rect(), 10, kit::colour(kit::Colour::fillSubtle),
                       kit::colour(kit::Colour::fill, 0.8));
    }
};

QPushButton *largeButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFont(kit::font(kit::TextRole::body, kit::Weight::regular));
    button->setMinimumSize(150, 32);
    // Without focus of their own, the buttons leave the keyboard to the view when clicked, so
    // Return still arrives at StartView::keyPressEvent().
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The pill gets the dialog service as a function, so editorServices() is asked when the pill calls
// it and not while this view is being built. The function holds `state` by reference.
StartView::StartView(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_accountPill(new AccountPill(
          {AccountStore::shared(), [&state]() -> DialogService & { return editorServices(state).dialogs(); }},
          this))
{
    setObjectName(QStringLiteral("StartView"));
    m_box = makeRecentBox();
    auto *icon = new QLabel(this);
    icon->setPixmap(kit::Icons::appMark(96, devicePixelRatioF()));
    auto *tagline = kit::makeLabel(QStringLiteral("A simple editor. Nothing extra."),
                                   kit::TextRole::largeTitle, kit::Weight::bold, kit::Colour::text, this);
    auto *about = kit::makeLabel(
        QStringLiteral("A workspace is one folder on your computer. Your videos, your caption and text "
                       "styles, and the media copied for them live inside it, so it can be backed up or "
                       "moved as one piece."),
        kit::TextRole::callout, kit::Weight::regular, kit::Colour::textSecondary, this);
    about->setFixedWidth(420);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignCenter);
    // A centred item gets its size hint, not its height for the width: fix it, or lines are cut.
    about->setFixedHeight(about->heightForWidth(420));
    auto *hint = kit::makeLabel(QStringLiteral("Or drop a workspace folder here"), kit::TextRole::subheadline,
                                kit::Weight::regular, kit::Colour::textTertiary, this);

    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);
    // This stretch and the one at the end share the spare height, which keeps the group centred
    // when the box of recent folders grows or hides.
    column->addStretch();
    for (QWidget *item :
         {static_cast<QWidget *>(icon), static_cast<QWidget *>(tagline), static_cast<QWidget *>(about)})
        column->addWidget(item, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(m_box, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(makeButtons(), 0, Qt::AlignHCenter);
    column->addWidget(hint, 0, Qt::AlignHCenter);
    column->addStretch();

    // Lets the view itself take focus by click or Tab, since its two large buttons refuse it.
    setFocusPolicy(Qt::StrongFocus);
    connect(&workspaceState(state).recentWorkspaces, &ObservedSignals::changed, this, &StartView::showRecent);
    showRecent();
    // The pill's width follows the name it shows.
    connect(&AccountStore::shared().cache, &ObservedSignals::changed, this, &StartView::placeAccountPill);
    placeAccountPill();
}

void StartView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAccountPill();
}

// The size must be brought up to date before the move, because the position is counted from the
// pill's width: in a view 960 wide, a pill 120 wide goes to x = 960 - 16 - 120 = 824. raise()
// keeps it above the widgets of the column, as no layout holds the two apart.
void StartView::placeAccountPill()
{
    constexpr int inset = 16;
    m_accountPill->adjustSize();
    m_accountPill->move(width() - inset - m_accountPill->width(), inset);
    m_accountPill->raise();
}

QFrame *StartView::makeRecentBox()
{
    auto *box = new RecentBox(this);
    box->setObjectName(QStringLiteral("RecentWorkspaces"));
    auto *heading = kit::makeLabel(QStringLiteral("RECENT WORKSPACES"), kit::TextRole::small,
                                   kit::Weight::bold, kit::Colour::textTertiary, box);
    heading->setContentsMargins(14, 12, 14, 6);

    auto *rows = new QWidget;
    rows->setAutoFillBackground(false);
    m_rowList = new QVBoxLayout(rows);
    m_rowList->setContentsMargins(0, 0, 0, 0);
    m_rowList->setSpacing(0);
    // Takes up the height the rows leave, so a short list stays at the top. showRecent() inserts
    // rows just before the last item, so this stretch must remain last.
    m_rowList->addStretch();
    auto *scroller = new QScrollArea(box);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->setWidget(rows);
    kit::seeThrough(*scroller);
    kit::useThinScrollBars(*scroller);

    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    column->addWidget(heading);
    column->addWidget(scroller, 1);
    return box;
}

QWidget *StartView::makeButtons()
{
    auto *buttons = new QWidget(this);
    m_newWorkspace = largeButton(QStringLiteral("New Workspace…"), buttons);
    kit::setButtonRole(*m_newWorkspace, kit::ButtonRole::prominent);
    m_openExisting = largeButton(QStringLiteral("Open Existing…"), buttons);
    kit::setButtonRole(*m_openExisting, kit::ButtonRole::bordered);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_newWorkspace);
    row->addWidget(m_openExisting);
    // The click only sets a flag on the workspace state. WelcomeView holds a FlaggedSheet on the
    // same flag, and that presents the dialog.
    connect(m_newWorkspace, &QPushButton::clicked, this,
            [this] { workspaceState(m_state).newWorkspaceSheet.set(true); });
    connect(m_openExisting, &QPushButton::clicked, this,
            [this] { Async::detach(openWorkspacePanel(m_state)); });
    return buttons;
}

void StartView::showRecent()
{
    // This can run during a click on one of these rows, since its remove button sets the list
    // followed here. The old rows are therefore hidden at once but deleted only later from the
    // event loop; deleting them here would destroy a row whose own method is still running. The
    // exchange empties m_rows before the new rows are added.
    for (RecentWorkspaceRow *row : std::exchange(m_rows, {})) {
        row->hide();
        row->deleteLater();
    }
    const QList<QUrl> shown = Welcome::shownRecentWorkspaces(workspaceState(m_state).recentWorkspaces());
    for (const QUrl &folder : shown) {
        auto *row = new RecentWorkspaceRow(m_state, folder);
        // On the first fill the layout holds only the stretch, so count() is 1 and the first row
        // goes in at 0, the next at 1, and so on in the list's order. On later fills, old rows
        // waiting for deletion may still be counted ahead of them, but they are hidden and take no
        // room.
        m_rowList->insertWidget(m_rowList->count() - 1, row);
        m_rows.append(row);
    }
    m_box->setFixedSize(400, Welcome::recentBoxHeight(shown.size()));
    m_box->setVisible(!shown.isEmpty());
    // Qt acts on a default button only within a QDialog. Here keyPressEvent() handles Return, and
    // the property marks the button that it will press.
    m_newWorkspace->setDefault(Welcome::returnOwner(shown) == Welcome::ReturnOwner::newWorkspace);
}

// Key_Return is the main key and Key_Enter the one on the keypad. Other keys go to QWidget, which
// ignores them so that the parent gets its turn.
void StartView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    answerReturn();
}

void StartView::answerReturn()
{
    // The list is read again at the key press and not taken from m_rows. first() needs a list with
    // entries, so it may be called only in the openLatest case.
    const QList<QUrl> shown = Welcome::shownRecentWorkspaces(workspaceState(m_state).recentWorkspaces());
    if (Welcome::returnOwner(shown) == Welcome::ReturnOwner::openLatest)
        openWorkspace(m_state, shown.first());
    else
        m_newWorkspace->click();
}

void StartView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kit::colour(kit::Colour::panel));
}

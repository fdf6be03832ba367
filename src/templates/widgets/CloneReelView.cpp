/*
 * Ties a link field, a clipboard offer, a setup notice, a progress panel and three buttons to one
 * shared cloner. Events change a value held here or in the cloner and then lead to refresh(),
 * which works out from those values what each part shows. Starting a clone and looking up the tool
 * are coroutines that may outlast the sheet, so they hold weak pointers to it. The child widgets
 * must exist before the first refresh(), which uses them without a null test.
 */
#include "CloneReelView.h"

#include "CloneLinkRow.h"
#include "CloneProgressPanel.h"
#include "CloneSetupNotice.h"
#include "account/AccountTokenStore.h"
#include "editor/commands/SettingsOpener.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/text/WrappingText.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "platform/process/Async.h"
#include "templates/ReelCloner.h"
#include "templates/ReelDownloader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int sheetWidth = 440;
constexpr int leastHeight = 420;
constexpr int iconPoints = 36;

// The sheet's mark: the stack with sparkles, filled with a pink-to-violet gradient.
QPixmap gradientMark(const QWidget &widget)
{
    QPixmap mark = kit::Icons::pixmap(u"sparkles.rectangle.stack.fill", iconPoints,
                                      kit::colour(kit::Colour::bright), widget.devicePixelRatioF());
    // QPainter cannot paint on a null pixmap, so a missing symbol is passed on as it is.
    if (mark.isNull())
        return mark;
    QPainter painter(&mark);
    // SourceIn keeps the symbol's alpha and replaces its colour, so the gradient shows only where
    // the symbol was drawn. It runs corner to corner, from (0, 0) to (36, 36).
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QLinearGradient fill(0, 0, iconPoints, iconPoints);
    fill.setColorAt(0, kit::colour(kit::Colour::magicStart));
    fill.setColorAt(1, kit::colour(kit::Colour::magicEnd));
    painter.fillRect(QRectF(0, 0, iconPoints, iconPoints), fill);
    return mark;
}

} // namespace

CloneReelView::CloneReelView(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_linkRow(new CloneLinkRow(this))
    , m_offer(kit::makeButton(QString(), kit::ButtonRole::bordered, this))
    , m_notice(new CloneSetupNotice(this))
    , m_progress(new CloneProgressPanel(this))
    , m_error(new WrappingText(kit::font(kit::TextRole::subheadline), this))
{
    setObjectName(QStringLiteral("CloneReelView"));
    m_offer->setIcon(kit::Icons::icon(u"doc.on.clipboard", 11, kit::colour(kit::Colour::text)));
    m_offer->setText(QStringLiteral("Reel link found on the clipboard. Use it"));
    m_offer->setFont(kit::font(kit::TextRole::subheadline, kit::Weight::medium));
    m_error->setColour(kit::colour(kit::Colour::destructive));
    m_error->setAlignment(Qt::AlignHCenter);

    auto *items = new QVBoxLayout(this);
    items->setContentsMargins(28, 28, 28, 28);
    items->setSpacing(16);
    items->addStretch();
    items->addWidget(makeHeader());
    items->addWidget(m_linkRow);
    items->addWidget(m_offer, 0, Qt::AlignHCenter);
    items->addWidget(m_notice);
    items->addWidget(m_progress);
    items->addWidget(m_error);
    items->addWidget(makeButtons());
    items->addStretch();

    // Setting the text triggers refresh() through textChanged, and the offer then hides because
    // the field holds the same link.
    connect(m_offer, &QPushButton::clicked, this,
            [this] { linkField()->setText(m_clipboardLink.value_or(QString())); });
    connect(m_notice->copyButton(), &QPushButton::clicked, this, &CloneReelView::copyInstallCommand);
    connect(m_notice->checkAgainButton(), &QPushButton::clicked, this, &CloneReelView::checkTools);
    connect(m_notice->openSettingsButton(), &QPushButton::clicked, this,
            [this] { openSettings(m_state, SettingsTab::account); });
    // These come last: makeButtons() has set the three button pointers by now, and refresh() uses
    // them all.
    follow();
    refresh();
}

QWidget *CloneReelView::makeHeader()
{
    auto *header = new QWidget(this);
    auto *mark = new QLabel(header);
    mark->setPixmap(gradientMark(*this));
    QLabel *title
        = kit::makeLabel(QStringLiteral("Clone a reel"), kit::TextRole::title1, kit::Colour::text, header);
    auto *blurb = new WrappingText(kit::font(kit::TextRole::callout), header);
    blurb->setText(
        QStringLiteral("Paste a link to any reel. You get a new video with the same structure: every shot "
                       "as a placeholder, the on-screen text, and the music, ready for your own footage."));
    blurb->setColour(kit::colour(kit::Colour::textSecondary));
    blurb->setAlignment(Qt::AlignHCenter);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(mark, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(blurb);
    return header;
}

// Makes all three buttons at once. refresh() then shows either Cancel, while a clone runs, or
// Close and the clone button.
QWidget *CloneReelView::makeButtons()
{
    auto *row = new QWidget(this);
    m_cancel = kit::makeButton(QStringLiteral("Cancel"), kit::ButtonRole::bordered, row);
    m_close = kit::makeButton(QStringLiteral("Close"), kit::ButtonRole::bordered, row);
    m_clone = kit::makeButton(QStringLiteral("Clone Reel"), kit::ButtonRole::prominent, row);
    for (QPushButton *button : {m_cancel, m_close, m_clone}) {
        button->setFont(kit::font(kit::TextRole::body));
        button->setMinimumHeight(30);
    }
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(10);
    layout->addStretch();
    layout->addWidget(m_cancel);
    layout->addWidget(m_close);
    layout->addWidget(m_clone);
    layout->addStretch();
    connect(m_cancel, &QPushButton::clicked, this, [this] { cloner(m_state).cancel(); });
    connect(m_close, &QPushButton::clicked, this, &CloneReelView::closeWindow);
    connect(m_clone, &QPushButton::clicked, this, &CloneReelView::start);
    return row;
}

// Connects the sources of change to refresh(). A single update with no arguments means the order
// in which stage, error and running state report does not matter.
void CloneReelView::follow()
{
    ReelCloner &reel = cloner(m_state);
    connect(&reel.stage, &ObservedSignals::changed, this, &CloneReelView::refresh);
    connect(&reel.error, &ObservedSignals::changed, this, &CloneReelView::refresh);
    connect(&reel, &ReelCloner::runningChanged, this, &CloneReelView::refresh);
    connect(linkField(), &QLineEdit::textChanged, this, &CloneReelView::refresh);
    // A hidden sheet looks again when it shows.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState now) {
        if (now != Qt::ApplicationActive || !isVisible())
            return;
        refreshClipboard();
        checkTools();
    });
    // Qt passes null here when no window of the application has the focus, and then there is
    // nothing to read for.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        if (focused && isVisible())
            refreshClipboard();
    });
}

void CloneReelView::refresh()
{
    ReelCloner &reel = cloner(m_state);
    const bool busy = running();
    // Comparing an empty optional with false gives false, so this holds only after a lookup has
    // answered no. Writing it as !m_helperInstalled would test for a missing answer instead.
    const bool toolMissing = m_helperInstalled == false;
    m_linkRow->setEditable(!busy);
    // The offer hides when the field already holds the same link, apart from spaces around it, and
    // while a clone runs.
    m_offer->setVisible(m_clipboardLink && *m_clipboardLink != linkField()->text().trimmed() && !busy);
    using Missing = CloneSetupNotice::Missing;
    // No answer yet shows nothing; a missing tool comes before a missing sign-in; with the tool
    // found, the token decides. So at most one thing is asked for at a time.
    m_notice->setMissing(toolMissing
                             ? Missing::tool
                             : (m_helperInstalled && !signedIn() ? Missing::signIn : Missing::nothing));
    m_notice->setCopied(m_copied);
    m_progress->setVisible(reel.stage() != ReelCloner::Stage::idle);
    m_progress->setStage(reel.stage(), reel.error().has_value());
    m_error->setText(reel.error().value_or(QString()));
    m_error->setVisible(reel.error().has_value());
    m_cancel->setVisible(busy);
    m_close->setVisible(!busy);
    m_clone->setVisible(!busy);
    m_clone->setText(reel.error() ? QStringLiteral("Try Again") : QStringLiteral("Clone Reel"));
    m_clone->setEnabled(canClone());
    // Parts shown or hidden above change what sizeHint() returns, so the surrounding layout is
    // told to ask again.
    updateGeometry();
}

// An unanswered lookup counts as not found here, so the button stays disabled until the first
// answer, although refresh() shows no notice for that time.
bool CloneReelView::canClone() const
{
    return m_helperInstalled.value_or(false) && signedIn()
        && ReelDownloader::looksLikeURL(linkField()->text()) && !running();
}

void CloneReelView::start()
{
    // The test is repeated because Return calls start() directly and does not pass through the
    // button's enabled state.
    if (!canClone())
        return;
    Async::detach(runClone(this, m_state, linkField()->text().trimmed()));
}

// Static, so it cannot use the sheet by accident after the wait: the clone goes on if the sheet is
// destroyed, and the weak pointer tells whether there is still a window to close. The link is
// taken by value because the coroutine outlives the call, while the state is a reference and must
// outlive the clone. Without a result the window stays open.
QCoro::Task<> CloneReelView::runClone(QPointer<CloneReelView> view, AppState &state, QString link)
{
    const std::optional<QUrl> made = co_await cloner(state).clone(std::move(link), std::nullopt, state);
    if (made && view)
        view->closeWindow();
}

void CloneReelView::refreshClipboard()
{
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    // A link longer than the field holds would reach it cut short, so it is not offered.
    if (text.size() <= linkField()->maxLength() && ReelDownloader::looksLikeURL(text))
        m_clipboardLink = text;
    else
        m_clipboardLink.reset();
    // Runs in both cases, so an offer disappears once the clipboard no longer holds a fitting
    // link.
    refresh();
}

void CloneReelView::checkTools()
{
    Async::detach(lookUpTool(++m_lookups));
}

// If "Check Again" starts lookup 2 while lookup 1 is waiting, the counter is 2 and the answer of 1
// is dropped, whichever comes first. The signal follows refresh(), so its receivers find the new
// answer already shown.
QCoro::Task<> CloneReelView::lookUpTool(int lookup)
{
    const QPointer<CloneReelView> self(this);
    const std::optional<QString> found
        = co_await ReelDownloader::locateInBackground(QStringLiteral("yt-dlp"));
    // Only the newest lookup counts: an older one may answer after it.
    if (!self || lookup != m_lookups)
        co_return;
    m_helperInstalled = found.has_value();
    refresh();
    emit toolsChecked();
}

void CloneReelView::copyInstallCommand()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromLatin1(CloneSetupNotice::installCommand));
    // Nothing here sets this back to false, so the notice goes on being told of the copy for as
    // long as the sheet lives.
    m_copied = true;
    refresh();
}

// window() gives the top-level widget around the sheet, or the sheet itself when it has no parent.
void CloneReelView::closeWindow()
{
    if (QWidget *shown = window())
        shown->close();
}

// Loads the token on each call and keeps no copy. One refresh() can load it twice, for the notice
// and again through canClone().
bool CloneReelView::signedIn() const
{
    return AccountTokenStore::load().has_value();
}

bool CloneReelView::running() const
{
    return cloner(m_state).isRunning();
}

QLineEdit *CloneReelView::linkField() const
{
    return m_linkRow->field();
}

// Asks the layout how high the visible parts are at a width of 440 and applies the lower limit: a
// content height of 380 gives 420, and 510 stays 510.
QSize CloneReelView::sizeHint() const
{
    return {sheetWidth, std::max(leastHeight, layout()->totalHeightForWidth(sheetWidth))};
}

void CloneReelView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The clipboard is read at once and refreshes the sheet; the tool's answer arrives later and
    // refreshes it again.
    refreshClipboard();
    checkTools();
}

void CloneReelView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        start();
        return;
    // During a clone, Escape cancels it and leaves the window open; pressed again once the cloner
    // has stopped, it closes the window.
    case Qt::Key_Escape:
        if (running())
            cloner(m_state).cancel();
        else
            closeWindow();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

/*
 * Shows the page for a workspace without videos and offers two ways to start one. "Create Video"
 * sets the newVideoSheet flag in the workspace state, and "Clone Reel" calls the application
 * shell, so the page opens nothing itself. Keyboard focus belongs to the page and not to its
 * buttons, which is how Return reaches keyPressEvent() and is turned into a click on the first
 * button.
 */
#include "workspace/widgets/welcome/NoVideosYet.h"

#include "editor/state/StateShell.h"
#include "kit/Icons.h"
#include "kit/Surfaces.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "workspace/state/WorkspaceState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The decorative tile above the title. It has no state and takes no input of its own.
class FilmTile : public QWidget
{
public:
    FilmTile() { setFixedSize(76, 76); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        kit::paintCard(painter, rect(), 18, kit::colour(kit::Colour::fillSubtle),
                       kit::colour(kit::Colour::fill, 0.8));
        // Centres the symbol: (76 − 30) / 2 = 23 on both axes. A change to the tile or symbol size
        // has to change this offset too.
        painter.drawPixmap(QPointF(23, 23),
                           kit::Icons::pixmap(u"film.stack", 30, kit::colour(kit::Colour::textSecondary),
                                              devicePixelRatioF()));
    }
};

QPushButton *largeButton(const QString &title, kit::ButtonRole role, QWidget *parent)
{
    QPushButton *button = kit::makeButton(title, role, parent);
    button->setFont(kit::font(kit::TextRole::body, kit::Weight::regular));
    button->setMinimumHeight(32);
    // Keeps the focus on the page when a button is clicked, so Return goes on meaning "Create
    // Video" even after a click on "Clone Reel".
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

NoVideosYet::NoVideosYet(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_create(largeButton(QStringLiteral("Create Video"), kit::ButtonRole::prominent, this))
    , m_clone(largeButton(QStringLiteral("Clone Reel"), kit::ButtonRole::bordered, this))
{
    setObjectName(QStringLiteral("NoVideosYet"));
    // Lets the page take the focus by Tab or click; without it no key press would be sent here
    // directly.
    setFocusPolicy(Qt::StrongFocus);
    auto *title = kit::makeLabel(QStringLiteral("No videos yet"), kit::TextRole::title1, kit::Weight::bold,
                                 kit::Colour::text, this);
    auto *about
        = kit::makeLabel(QStringLiteral("Start from a template or a blank timeline, or turn a reel you "
                                        "like into slots to fill."),
                         kit::TextRole::callout, kit::Weight::regular, kit::Colour::textSecondary, this);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignCenter);
    about->setFixedWidth(360);
    // Fixes the height to what the text needs when wrapped at 360, so the column cannot squeeze
    // lines away. It must follow setWordWrap() and the font, on which the measurement depends.
    about->setFixedHeight(about->heightForWidth(360));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_create);
    buttons->addWidget(m_clone);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which centres the content
    // vertically.
    column->addStretch();
    column->addWidget(new FilmTile, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(about, 0, Qt::AlignHCenter);
    column->addSpacing(22);
    column->addLayout(buttons);
    // addLayout() takes no alignment, so it is set afterwards; the call has an effect only once
    // the layout is in the column.
    column->setAlignment(buttons, Qt::AlignHCenter);
    column->addStretch();

    connect(m_create, &QPushButton::clicked, this,
            [this] { workspaceState(m_state).newVideoSheet.set(true); });
    connect(m_clone, &QPushButton::clicked, this, [this] {
        // Does nothing when the state has no shell.
        if (ApplicationShell *shell = applicationShell(m_state))
            shell->cloneReel(m_state);
    });
}

// Key_Return is the main key and Key_Enter the one on the keypad. Going through click() runs the
// same connection as the mouse and respects a disabled button. The early return leaves the event
// accepted, so no parent acts on it as well; other keys go to QWidget, which passes them on to the
// parent.
void NoVideosYet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_create->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

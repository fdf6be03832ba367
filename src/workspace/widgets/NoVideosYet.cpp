/*
 * Builds a centred empty state of tile, title, explanation and two buttons, and turns input on it
 * into requests. Creating a video sets a flag in the workspace state, while cloning a reel goes
 * through the table of welcomeSeams(), so this widget opens no window itself. The widget takes the
 * keyboard focus in place of its buttons and forwards Return to the create button, so key and
 * click share one path. It keeps a reference to the AppState, which therefore has to outlive it.
 */
#include "NoVideosYet.h"

#include "WelcomeLook.h"
#include "WelcomeSeams.h"
#include "workspace/WorkspaceState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Draws the symbol on a rounded card. It paints by hand at a fixed size, so the offsets in
// paintEvent can be plain numbers.
class FilmTile : public QWidget
{
public:
    FilmTile() { setFixedSize(76, 76); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        WelcomeLook::paintCard(painter, rect(), 18, WelcomeLook::grey(1.0, 0.05),
                               WelcomeLook::grey(1.0, 0.08));
        // Centres the symbol: (76 - 30) / 2 = 23 on both axes. A change of the tile or symbol size
        // has to change this offset too.
        painter.drawPixmap(QPointF(23, 23),
                           WelcomeLook::symbol(u"film.stack", 30, WelcomeLook::secondary(), *this));
    }
};

QPushButton *largeButton(const QString &title, const QString &style, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFont(WelcomeLook::font(13));
    button->setMinimumHeight(32);
    // Without focus on the buttons, a click leaves the focus on NoVideosYet, whose keyPressEvent
    // handles Return.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(style);
    return button;
}

} // namespace

NoVideosYet::NoVideosYet(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_create(largeButton(QStringLiteral("Create Video"), WelcomeLook::prominentButtonStyle(), this))
    , m_clone(largeButton(QStringLiteral("Clone Reel"), WelcomeLook::borderedButtonStyle(), this))
{
    setObjectName(QStringLiteral("NoVideosYet"));
    setFocusPolicy(Qt::StrongFocus);
    auto *title = WelcomeLook::label(QStringLiteral("No videos yet"), 20, QFont::Bold,
                                     palette().color(QPalette::WindowText), this);
    auto *about
        = WelcomeLook::label(QStringLiteral("Start from a template or a blank timeline, or turn a reel you "
                                            "like into slots to fill."),
                             12, QFont::Normal, WelcomeLook::secondary(), this);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignCenter);
    about->setFixedWidth(360);
    // Word wrap and the font have to be set before this measurement, so that the height counts the
    // wrapped lines. It is taken once, so a later change of the text would need it again.
    about->setFixedHeight(about->heightForWidth(360));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_create);
    buttons->addWidget(m_clone);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(0);
    column->addStretch();
    // The tile is made without a parent; adding it to the installed layout makes this widget its
    // owner.
    column->addWidget(new FilmTile, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(about, 0, Qt::AlignHCenter);
    column->addSpacing(22);
    column->addLayout(buttons);
    column->setAlignment(buttons, Qt::AlignHCenter);
    column->addStretch();

    connect(m_create, &QPushButton::clicked, this,
            [this] { workspaceState(m_state).newVideoSheet.set(true); });
    connect(m_clone, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so an unfilled slot is checked for first. The
        // table is read at the click, not when the button is made.
        if (welcomeSeams().cloneReelWindow)
            welcomeSeams().cloneReelWindow(m_state);
    });
}

void NoVideosYet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Goes through click() rather than setting the flag here, so the key does whatever the
        // button's handler does. Return is consumed, and other keys go on to the base class.
        m_create->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

/*
 * Makes the widgets and layouts that the inspector's panes are put together from, and adjusts some
 * of them after they are built. setUpPane() hangs a PageMargin on the scroll area, which from then
 * on reacts to the pane's events and corrects the page's right margin. The builders hand out plain
 * Qt objects, and labels that the caller has to fill later come back through reference parameters.
 * No state is kept outside the widgets themselves.
 */
#include "PaneParts.h"

#include "kit/Icons.h"
#include "kit/Spacing.h"
#include "kit/widgets/FootFade.h"
#include "kit/widgets/text/Badge.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "kit/widgets/theme/ScrollAreas.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace PaneParts {

namespace {

constexpr int smallSymbol = 12, closeSymbol = 16;
constexpr double dimmed = 0.35;

// Gives the pane's page the right margin its scroll bar leaves it, whenever the bar shows or
// hides and whenever the pane takes a new page.
class PageMargin : public QObject
{
public:
    // The pane is the parent, so the helper goes away with it and needs no other owner. It filters
    // the bar and the viewport and not the pane, because the show, hide and child events are
    // delivered to those two.
    explicit PageMargin(QScrollArea &pane)
        : QObject(&pane)
    {
        pane.verticalScrollBar()->installEventFilter(this);
        pane.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // None once the pane is being taken down to a plain widget.
        auto *pane = qobject_cast<QScrollArea *>(parent());
        const QEvent::Type type = event->type();
        if (pane
            && ((watched == pane->verticalScrollBar() && (type == QEvent::Show || type == QEvent::Hide))
                || (watched == pane->viewport() && type == QEvent::ChildAdded)))
            fit(*pane);
        // Events are only watched here; returning false lets the bar and the viewport handle them
        // as usual.
        return false;
    }

private:
    static void fit(QScrollArea &pane)
    {
        QLayout *column = pane.widget() ? pane.widget()->layout() : nullptr;
        if (!column)
            return;
        QMargins margins = column->contentsMargins();
        const QScrollBar *bar = pane.verticalScrollBar();
        // isVisibleTo() asks about the bar relative to the pane, so a bar that is out of sight
        // only because the pane is hidden still counts as taking room.
        const int taken = bar->isVisibleTo(&pane) ? bar->sizeHint().width() : 0;
        // Worked out from the left margin every time, so repeated calls do not add up. With a left
        // margin of 16 and a bar 10 wide the right one becomes 6, and without the bar it is 16
        // again; a left margin of 8 gives 0, not -2.
        margins.setRight(std::max(0, margins.left() - taken));
        if (margins == column->contentsMargins())
            return;
        column->setContentsMargins(margins);
        // The pane sizes its page again on a request of its own; the page's own request stops at
        // the viewport.
        QCoreApplication::postEvent(&pane, new QEvent(QEvent::LayoutRequest));
    }
};

} // namespace

// Meant to be called once for a pane, since a further call would add another PageMargin and
// another FootFade.
void setUpPane(QScrollArea *pane, int width)
{
    pane->setFixedWidth(width);
    pane->setWidgetResizable(true);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    kit::useThinScrollBars(*pane);
    QPalette palette = pane->palette();
    palette.setColor(QPalette::Window, kit::colour(kit::Colour::panel));
    pane->setPalette(palette);
    pane->setAutoFillBackground(true);
    new PageMargin(*pane);
    new kit::FootFade(*pane, kit::colour(kit::Colour::panel));
}

void measureAfresh(QWidget &page)
{
    // The search is recursive, so it takes in the page's own layout and the nested ones.
    // invalidate() only drops cached sizes; the rows are measured when a size is next asked for.
    for (QLayout *layout : page.findChildren<QLayout *>())
        layout->invalidate();
}

QVBoxLayout *sectionColumn(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::Spacing::section);
    return column;
}

// The returned layout has no parent yet, so the caller must add it to a layout of its own. Both
// labels start out empty.
QHBoxLayout *badgeRow(QLabel *&badge, QLabel *&kindWord, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(kit::Spacing::small);
    badge
        = new kit::Badge({}, kit::colour(kit::Colour::textSecondary), kit::colour(kit::Colour::fill), parent);
    badge->setObjectName(QStringLiteral("TrackBadge"));
    kindWord = kit::makeLabel({}, kit::TextRole::caption, kit::Colour::textTertiary, parent);
    kindWord->setObjectName(QStringLiteral("KindWord"));
    row->addWidget(badge);
    row->addWidget(kindWord);
    row->addStretch(1);
    return row;
}

QPushButton *smallButton(const QString &symbol, const QString &title, QWidget *parent)
{
    auto *button = kit::makeButton(title, kit::ButtonRole::bordered, parent);
    button->setObjectName(title);
    button->setProperty("symbol", symbol);
    button->setFont(kit::font(kit::TextRole::subheadline));
    // An empty symbol name leaves the button with its title alone.
    if (!symbol.isEmpty())
        button->setIcon(kit::Icons::icon(symbol, smallSymbol, kit::colour(kit::Colour::text)));
    button->setIconSize(QSize(smallSymbol, smallSymbol));
    return button;
}

QPushButton *closeButton(const QString &name, const QString &help, QWidget *parent)
{
    const QString symbol = QStringLiteral("xmark.circle.fill");
    auto *button = kit::makeButton({}, kit::ButtonRole::plain, parent);
    button->setObjectName(name);
    button->setProperty("symbol", symbol);
    button->setIcon(kit::Icons::icon(symbol, closeSymbol, kit::colour(kit::Colour::textSecondary)));
    button->setIconSize(QSize(closeSymbol, closeSymbol));
    button->setToolTip(help);
    return button;
}

QPushButton *deselectButton(QWidget *parent)
{
    return closeButton(QStringLiteral("Deselect"), QStringLiteral("Deselect (Esc)"), parent);
}

QWidget *lockNote(QLabel *&text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("LockNote"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kit::Spacing::small);
    auto *icon = new QLabel(row);
    icon->setPixmap(kit::Icons::pixmap(QStringLiteral("lock.fill"), smallSymbol,
                                       kit::colour(kit::Colour::warning), qApp->devicePixelRatio()));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon);
    text = kit::makeNote({}, kit::TextRole::subheadline, kit::Colour::warning, row);
    layout->addWidget(text, 1);
    return row;
}

void enableOrDim(QWidget *control, bool enabled)
{
    control->setEnabled(enabled);
    // The effect is made on the first call and reused after that, staying in place at 1.0 while
    // the control is enabled. A control that carries another kind of graphics effect loses it,
    // because setGraphicsEffect() deletes the one before.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(control->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(control);
        control->setGraphicsEffect(effect);
    }
    effect->setOpacity(enabled ? 1.0 : dimmed);
}

} // namespace PaneParts

#include "PaneParts.h"

#include "kit/Icons.h"
#include "kit/Spacing.h"
#include "kit/widgets/Badge.h"
#include "kit/widgets/ButtonRoles.h"
#include "kit/widgets/Labels.h"
#include "kit/widgets/ScrollAreas.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace PaneParts {

namespace {

constexpr int smallSymbol = 12, closeSymbol = 16;
constexpr double dimmed = 0.35;

} // namespace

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
}

QVBoxLayout *sectionColumn(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::Spacing::section);
    return column;
}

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
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(control->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(control);
        control->setGraphicsEffect(effect);
    }
    effect->setOpacity(enabled ? 1.0 : dimmed);
}

} // namespace PaneParts

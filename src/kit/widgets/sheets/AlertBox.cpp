#include "kit/widgets/sheets/AlertBox.h"

#include "kit/Icons.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/widgets/sheets/SheetCard.h"
#include "kit/widgets/sheets/WindowDimmer.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "platform/dialogs/DestructiveRole.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kit {

namespace {

constexpr int symbolSize = 34;
// The box puts a fixed indent column between the symbol and the text, so the spacing on each side
// of it is small.
constexpr int padding = 20, bottomPadding = 16, columnSpacing = Spacing::small;
// A floor under the message's width, so that a sentence reads on a few lines, not a column.
constexpr int messageWidth = 360;

void collapseIndent(QGridLayout &grid)
{
    for (int i = 0; i < grid.count(); ++i) {
        if (QSpacerItem *indent = grid.itemAt(i)->spacerItem())
            indent->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    grid.invalidate();
}

QPixmap symbolPixmap(AlertBox::Symbol symbol, const QWidget &box)
{
    switch (symbol) {
    case AlertBox::Symbol::information:
        return Icons::pixmap(u"info.circle", symbolSize, colour(Colour::accent), box.devicePixelRatioF());
    case AlertBox::Symbol::warning:
        return Icons::pixmap(u"exclamationmark.triangle.fill", symbolSize, colour(Colour::warning),
                             box.devicePixelRatioF());
    case AlertBox::Symbol::none:
        break;
    }
    return {};
}

} // namespace

AlertBox::AlertBox(Symbol symbol, const QString &title, const QString &message, QWidget *parent)
    : QMessageBox(QMessageBox::NoIcon, QStringLiteral("Vistrel"), title, QMessageBox::NoButton, parent,
                  Qt::Dialog | Qt::FramelessWindowHint)
{
    // The box's modality sets its window flags afresh, so the frame goes after it.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowFlag(Qt::FramelessWindowHint);
    setTextFormat(Qt::PlainText);
    setInformativeText(message);
    if (symbol != Symbol::none)
        setIconPixmap(symbolPixmap(symbol, *this));
    dimWindowWhileShown(*this);
}

void AlertBox::showEvent(QShowEvent *event)
{
    // Before the box's own show, which fixes its size from what its parts ask for.
    styleTexts();
    styleButtons();
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        grid->setContentsMargins(padding, padding, padding, bottomPadding);
        const bool symbol = !iconPixmap().isNull();
        grid->setHorizontalSpacing(symbol ? columnSpacing : 0);
        // Without a symbol the box still keeps its indent before the text, which would stand
        // the text off the card's edge by twice its padding.
        if (!symbol)
            collapseIndent(*grid);
    }
    QMessageBox::showEvent(event);
}

void AlertBox::resizeEvent(QResizeEvent *event)
{
    QMessageBox::resizeEvent(event);
    maskAsCard(*this);
}

void AlertBox::paintEvent(QPaintEvent *)
{
    paintSheetCard(*this);
}

void AlertBox::styleTexts()
{
    if (auto *heading = findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        heading->setFont(kit::font(TextRole::heading));
    if (auto *message = findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
        message->setFont(kit::font(TextRole::callout));
        setTone(*message, Colour::textSecondary);
        message->setMinimumWidth(messageWidth);
    }
}

void AlertBox::styleButtons()
{
    for (QAbstractButton *button : buttons()) {
        kit::ButtonRole role = kit::ButtonRole::bordered;
        if (button == defaultButton())
            role = kit::ButtonRole::prominent;
        else if (DestructiveRole::isMarked(*button))
            role = kit::ButtonRole::destructive;
        kit::setButtonRole(*button, role);
    }
}

} // namespace kit

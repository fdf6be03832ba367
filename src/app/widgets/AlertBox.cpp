#include "AlertBox.h"

#include "workspace/widgets/WelcomeLook.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

constexpr int radius = 12, symbolSize = 34, headingSize = 14, messageSize = 12;
// The box puts a fixed indent column between the symbol and the text, so the spacing on each side
// of it is small.
constexpr int padding = 20, bottomPadding = 16, columnSpacing = 6;
// A floor under the message's width, so that a sentence reads on a few lines, not a column.
constexpr int messageWidth = 360;

QPixmap symbolPixmap(AlertBox::Symbol symbol, const QWidget &box)
{
    switch (symbol) {
    case AlertBox::Symbol::information:
        return WelcomeLook::symbol(u"info.circle", symbolSize, box.palette().color(QPalette::Highlight), box);
    case AlertBox::Symbol::warning:
        return WelcomeLook::symbol(u"exclamationmark.triangle.fill", symbolSize, WelcomeLook::orange(), box);
    case AlertBox::Symbol::none:
        break;
    }
    return {};
}

void useFont(QWidget *widget, int pixels, QFont::Weight weight)
{
    if (widget)
        widget->setFont(WelcomeLook::font(pixels, weight));
}

} // namespace

AlertBox::AlertBox(Symbol symbol, const QString &title, const QString &message, QWidget *parent)
    : QMessageBox(QMessageBox::NoIcon, QStringLiteral("Vistrel"), title, QMessageBox::NoButton, parent,
                  Qt::Dialog | Qt::FramelessWindowHint)
    , m_symbol(symbol)
{
    // The box's modality sets its window flags afresh, so the frame goes after it.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowFlag(Qt::FramelessWindowHint);
    setTextFormat(Qt::PlainText);
    setInformativeText(message);
    if (symbol != Symbol::none)
        setIconPixmap(symbolPixmap(symbol, *this));
}

void AlertBox::showEvent(QShowEvent *event)
{
    // Before the box's own show, which fixes its size from what its parts ask for.
    styleTexts();
    styleButtons();
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        grid->setContentsMargins(padding, padding, padding, bottomPadding);
        grid->setHorizontalSpacing(columnSpacing);
    }
    QMessageBox::showEvent(event);
}

void AlertBox::resizeEvent(QResizeEvent *event)
{
    QMessageBox::resizeEvent(event);
    // Without a title bar the window is the card itself; the mask rounds it on any X server,
    // with or without a compositor.
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), radius, radius);
    setMask(QRegion(card.toFillPolygon().toPolygon()));
}

void AlertBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    WelcomeLook::paintCard(painter, QRectF(rect()), radius, palette().color(QPalette::Window),
                           WelcomeLook::grey(1.0, 0.16));
}

void AlertBox::styleTexts()
{
    useFont(findChild<QLabel *>(QStringLiteral("qt_msgbox_label")), headingSize, QFont::DemiBold);
    if (auto *message = findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
        useFont(message, messageSize, QFont::Normal);
        WelcomeLook::setTextColour(*message, WelcomeLook::secondary());
        message->setMinimumWidth(messageWidth);
    }
}

void AlertBox::styleButtons()
{
    for (QAbstractButton *button : buttons()) {
        const bool prominent = button == defaultButton();
        button->setStyleSheet(prominent ? WelcomeLook::prominentButtonStyle()
                                        : WelcomeLook::borderedButtonStyle());
    }
}

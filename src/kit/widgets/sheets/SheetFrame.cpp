/*
 * Lays out a sheet as a heading above a content column and places it over its parent's window. The
 * constructor builds the layouts and registers the dimming, and subclasses then fill the content
 * column. At each show the sheet is moved into place before QDialog handles the event; at each
 * resize its rounded mask is cut again, with the radius that painting uses.
 */
#include "kit/widgets/sheets/SheetFrame.h"

#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/widgets/sheets/WindowDimmer.h"
#include "kit/widgets/text/Labels.h"

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kit {

SheetFrame::SheetFrame(const QString &title, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_title(makeLabel(title, TextRole::title2, Weight::semibold, Colour::text, this))
    , m_subtitle(makeNote({}, TextRole::callout, Colour::textSecondary, this))
    , m_content(new QVBoxLayout)
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    // The modality sets the window flags afresh, so the frame goes after it.
    setWindowFlag(Qt::FramelessWindowHint);
    m_title->setObjectName(QStringLiteral("SheetTitle"));
    m_subtitle->setObjectName(QStringLiteral("SheetSubtitle"));
    // It starts empty, so it stays hidden until setSubtitle() gets some text.
    m_subtitle->hide();
    auto *heading = new QVBoxLayout;
    heading->setSpacing(Spacing::xsmall);
    heading->addWidget(m_title);
    heading->addWidget(m_subtitle);
    m_content->setSpacing(Spacing::large);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::sheetMargin, Spacing::sheetMargin, Spacing::sheetMargin,
                               Spacing::sheetMargin);
    column->setSpacing(Spacing::section);
    column->addLayout(heading);
    // Adding the layout hands its ownership to the column; the stretch gives the content any spare
    // height, so the heading stays at the top.
    column->addLayout(m_content, 1);
    dimWindowWhileShown(*this);
}

QString SheetFrame::title() const
{
    return m_title->text();
}

void SheetFrame::setTitle(const QString &title)
{
    // A window title set apart from the heading stays while the heading does not change.
    if (title == m_title->text())
        return;
    m_title->setText(title);
    setWindowTitle(title);
}

QString SheetFrame::subtitle() const
{
    return m_subtitle->text();
}

void SheetFrame::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void SheetFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCard(painter, QRectF(rect()), Spacing::radiusSheet, colour(Colour::window), colour(Colour::border));
}

void SheetFrame::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Without a title bar the window is the card itself; the mask rounds it on any X server,
    // with or without a compositor.
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), Spacing::radiusSheet, Spacing::radiusSheet);
    // A mask is made of whole pixels, so the curve is turned into an integer polygon first.
    setMask(QRegion(card.toFillPolygon().toPolygon()));
}

void SheetFrame::showEvent(QShowEvent *event)
{
    // The move comes first because QDialog centres a dialog on show unless it has already been
    // moved.
    hangFromWindowTop();
    QDialog::showEvent(event);
}

// Finds the content area in the window's own coordinates, then maps its corner to the screen. A
// main window gives its central widget's area; another window gives what lies below its layout's
// menu bar, or its whole rectangle if it has none. Without a parent, the placing is left to
// QDialog.
void SheetFrame::hangFromWindowTop()
{
    if (!parentWidget())
        return;
    const QWidget *window = parentWidget()->window();
    QRect content = window->rect();
    if (const auto *main = qobject_cast<const QMainWindow *>(window); main && main->centralWidget())
        content = main->centralWidget()->geometry();
    else if (const QWidget *bar = window->layout() ? window->layout()->menuBar() : nullptr)
        content.setTop(bar->geometry().bottom() + 1);
    const QPoint corner = window->mapToGlobal(content.topLeft());
    // With content 1000 wide starting at x = 200 and a sheet 600 wide, x becomes 200 + (1000 -
    // 600) / 2 = 400.
    move(corner.x() + (content.width() - width()) / 2, corner.y());
}

} // namespace kit

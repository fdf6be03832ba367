/*
 * Clears the backgrounds of a scroll area, its viewport and its content through fill flags and the
 * palette, and gives scroll bars their thin look through a style sheet, which the theme's style
 * also applies to each scroll area it polishes.
 */
#include "kit/widgets/theme/ScrollAreas.h"

#include "kit/Palette.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace kit {

namespace {

QString rgba(const QColor &colour)
{
    // Channels run from 0 to 255 but alpha from 0 to 1: opaque white gives rgba(255,255,255,1).
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF());
}

} // namespace

void seeThrough(QAbstractScrollArea &area)
{
    area.setFrameShape(QFrame::NoFrame);
    area.setAutoFillBackground(false);
    area.viewport()->setAutoFillBackground(false);
    QPalette colours = area.palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Window, Qt::transparent);
    area.setPalette(colours);
    // QScrollArea::setWidget turns on its content's background fill, so call this once the content
    // is in place; a viewport without child widgets is left as it is.
    if (QWidget *content = area.viewport()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        content->setAutoFillBackground(false);
}

void useThinScrollBars(QAbstractScrollArea &area)
{
    useThinScrollBar(*area.verticalScrollBar());
    useThinScrollBar(*area.horizontalScrollBar());
}

void useThinScrollBar(QScrollBar &bar)
{
    // A style sheet, kept here in the kit: Fusion has no thin scroll bar, and a proxy style would
    // have to lay the whole control out again.
    const QString sheet
        = QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }"
                         "QScrollBar::handle:vertical { background: %1; border-radius: 4px; "
                         "min-height: 24px; margin: 0 2px; }"
                         "QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }"
                         "QScrollBar::handle:horizontal { background: %1; border-radius: 4px; "
                         "min-width: 24px; margin: 2px 0; }"
                         "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                         "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
              .arg(rgba(colour(Colour::fillPressed)));
    // The sheet covers both orientations, so one call suits either bar. Its 2px margins leave a
    // 6px handle in the 10px track, and the 24px minimum keeps the handle easy to grab in long
    // content.
    bar.setStyleSheet(sheet);
}

} // namespace kit

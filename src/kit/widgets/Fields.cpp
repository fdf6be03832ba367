/*
 * Changes the look of existing text fields without subclassing them. For a multi-line field, a
 * filter object attached to the area paints the card on the area's own paint events and asks for a
 * repaint when focus changes; a line edit only has its frame and base fill removed.
 */
#include "Fields.h"

#include "ScrollAreas.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace kit {

namespace {

// Paints the card under the area's see-through viewport, and again when the focus comes or goes.
class FieldCard : public QObject
{
public:
    // The area is the parent, so it deletes the filter with itself and frameField need not keep
    // the pointer.
    explicit FieldCard(QAbstractScrollArea &area)
        : QObject(&area)
    {
        area.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because the filter is installed only on the area.
        auto *area = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(area);
            const Colour edge = area->hasFocus() ? Colour::accent : Colour::border;
            paintCard(painter, QRectF(area->rect()), Spacing::radiusControl, colour(Colour::fillSubtle),
                      colour(edge));
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            area->update();
            break;
        default:
            break;
        }
        // Returning false lets the area still handle the event after the card is painted.
        return false;
    }
};

} // namespace

void frameField(QAbstractScrollArea &area)
{
    seeThrough(area);
    new FieldCard(area);
}

void bareField(QLineEdit &field)
{
    field.setFrame(false);
    QPalette colours = field.palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    field.setPalette(colours);
}

} // namespace kit

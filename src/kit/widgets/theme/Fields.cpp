/*
 * Marks a field or list with a property that has the theme's style paint its frame as a card, or
 * strips a line edit of frame and base colour so that its parent's card shows through.
 */
#include "kit/widgets/theme/Fields.h"

#include "kit/Spacing.h"
#include "kit/widgets/theme/ScrollAreas.h"
#include "kit/widgets/theme/ThemeStyle.h"

#include <QAbstractScrollArea>
#include <QLineEdit>

namespace kit {

namespace {

constexpr char fieldProperty[] = "kitFieldFrame";

void mark(QWidget &widget)
{
    widget.setProperty(fieldProperty, true);
    useThemeStyle(widget);
    widget.update();
}

} // namespace

void frameField(QLineEdit &field)
{
    field.setFrame(true);
    // The card's rounded edge would sit on the first letter without an inset.
    field.setTextMargins(Spacing::xsmall, 0, Spacing::xsmall, 0);
    mark(field);
}

void frameField(QAbstractScrollArea &list)
{
    // seeThrough sets NoFrame, so the panel shape must come after it or no card would be drawn.
    seeThrough(list);
    list.setFrameShape(QFrame::StyledPanel);
    mark(list);
}

bool hasFieldFrame(const QWidget &widget)
{
    return widget.property(fieldProperty).toBool();
}

void bareField(QLineEdit &field)
{
    field.setFrame(false);
    QPalette colours = field.palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    field.setPalette(colours);
}

} // namespace kit

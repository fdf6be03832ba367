/*
 * Wraps a button group and a row layout: addSegment() puts each button in both, the group under
 * the caller's id, and the other methods look segments up by that id. The group is exclusive by
 * default, so checking one segment releases the one before.
 */
#include "kit/widgets/controls/SegmentedPicker.h"

#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/widgets/theme/ButtonRoles.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

SegmentedPicker::SegmentedPicker(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kit::Spacing::tight, kit::Spacing::tight, kit::Spacing::tight,
                               kit::Spacing::tight);
    layout->setSpacing(kit::Spacing::tight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // idClicked follows clicks, not setChecked(), so setCurrent() stays silent; a click on the
    // segment already chosen is still told.
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedPicker::chosen);
}

void SegmentedPicker::addSegment(const QString &title, int id)
{
    QPushButton *button = kit::makeButton(title, kit::ButtonRole::segment, this);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_group->addButton(button, id);
    layout()->addWidget(button);
}

void SegmentedPicker::setCurrent(int id)
{
    // An unknown id finds no button and leaves the choice as it was.
    if (QAbstractButton *button = m_group->button(id))
        button->setChecked(true);
}

int SegmentedPicker::current() const
{
    return m_group->checkedId();
}

QAbstractButton *SegmentedPicker::segment(int id) const
{
    return m_group->button(id);
}

void SegmentedPicker::paintEvent(QPaintEvent *)
{
    // The segments lie in one track, so they read as a single choice.
    QPainter painter(this);
    kit::paintCard(painter, rect(), kit::Spacing::radiusControl, kit::colour(kit::Colour::field),
                   kit::colour(kit::Colour::border, 0.6));
}

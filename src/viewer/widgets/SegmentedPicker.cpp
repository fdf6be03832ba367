/*
 * Shows a row of buttons with one choice, held entirely by a QButtonGroup under the caller's ids,
 * so no separate selection is kept.
 */
#include "SegmentedPicker.h"

#include "kit/Spacing.h"
#include "kit/widgets/ButtonRoles.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

SegmentedPicker::SegmentedPicker(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kit::Spacing::tight);
    // idClicked reports user clicks only, so setCurrent() does not emit `chosen`.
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
    // An unknown id leaves the selection as it was.
    if (QAbstractButton *button = m_group->button(id))
        button->setChecked(true);
}

int SegmentedPicker::current() const
{
    // Gives -1 while nothing is checked, so -1 cannot serve as a segment's id.
    return m_group->checkedId();
}

QAbstractButton *SegmentedPicker::segment(int id) const
{
    return m_group->button(id);
}

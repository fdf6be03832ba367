#include "SegmentedPicker.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// Joined segments with rounded outer ends; the chosen one in the highlight colour, dimmed while the
// picker is disabled.
const char *const segmentStyle = R"(
QPushButton { border: 1px solid palette(mid); border-left-width: 0; background: palette(button);
              padding: 3px 10px; }
QPushButton[segment="first"] { border-left-width: 1px; border-top-left-radius: 5px;
                               border-bottom-left-radius: 5px; }
QPushButton[segment="last"] { border-top-right-radius: 5px; border-bottom-right-radius: 5px; }
QPushButton:checked { background: palette(highlight); color: palette(highlighted-text); }
QPushButton:disabled { color: palette(mid); }
QPushButton:checked:disabled { background: palette(dark); color: palette(light); }
)";

} // namespace

SegmentedPicker::SegmentedPicker(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setStyleSheet(QString::fromLatin1(segmentStyle));
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedPicker::chosen);
}

void SegmentedPicker::addSegment(const QString &title, int id)
{
    auto *button = new QPushButton(title, this);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QList<QAbstractButton *> earlier = m_group->buttons();
    if (earlier.isEmpty())
        button->setProperty("segment", QStringLiteral("first"));
    else if (earlier.size() > 1)
        earlier.last()->setProperty("segment", QString());
    if (!earlier.isEmpty())
        button->setProperty("segment", QStringLiteral("last"));
    m_group->addButton(button, id);
    layout()->addWidget(button);
}

void SegmentedPicker::setCurrent(int id)
{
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

/*
 * Stacks a capitals caption and the caller's rows in one vertical layout, in the order of the
 * addRow() calls.
 */
#include "SidebarSection.h"

#include "kit/widgets/text/Labels.h"

#include <QLabel>
#include <QVBoxLayout>

SidebarSection::SidebarSection(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(title.toUpper(), this))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(title);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_title->setFont(kit::font(kit::TextRole::caption, kit::Weight::bold));
    kit::setTone(*m_title, kit::Colour::textSecondary);
    m_layout->addWidget(m_title);
}

void SidebarSection::addRow(QWidget *row, Qt::Alignment alignment)
{
    // Adding to the layout makes the row a child of the section, which deletes it at its own end.
    m_layout->addWidget(row, 0, alignment);
}

QString SidebarSection::shownTitle() const
{
    return m_title->text();
}

/*
 * Stacks a small heading, a caller's input widget and a note line into one form field. The heading
 * is fixed at construction, while the note can change at any time and takes up room only while it
 * has text.
 */
#include "SheetField.h"

#include "ElidedLabel.h"
#include "WelcomeLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SheetField::SheetField(const QString &title, Need need, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_note(new ElidedLabel(this))
{
    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(WelcomeLook::label(title.toUpper(), 9, QFont::Bold, WelcomeLook::tertiary()));
    if (need == Need::optional)
        heading->addWidget(
            WelcomeLook::label(QStringLiteral("optional"), 9, QFont::Normal, WelcomeLook::quaternary()));
    heading->addStretch();

    m_note->setFont(WelcomeLook::font(10));
    WelcomeLook::setTextColour(*m_note, WelcomeLook::tertiary());
    // Hidden until setNote() gets text, so an empty note adds neither a line nor the column's
    // spacing.
    m_note->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addLayout(heading);
    // Adding the content to this layout makes the field its parent, so the field deletes it.
    column->addWidget(content);
    column->addWidget(m_note);
}

void SheetField::setNote(const QString &note)
{
    m_note->setText(note);
    // An empty string is how a caller clears the note and closes the gap.
    m_note->setVisible(!note.isEmpty());
}

QString SheetField::note() const
{
    return m_note->text();
}

/*
 * Stacks a heading, the caller's control and a note line into one form field. The heading is fixed
 * at construction, while setNote() can change, show or hide the note at any later time.
 */
#include "workspace/widgets/sheets/SheetField.h"
#include "kit/widgets/text/ElidedText.h"
#include "kit/widgets/text/Labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Adding `content` to the column makes this field its parent, whatever parent it had before, so it
// is destroyed with the field.
SheetField::SheetField(const QString &title, Need need, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_note(new kit::ElidedText(Qt::ElideMiddle, this))
{
    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(
        kit::makeLabel(title.toUpper(), kit::TextRole::small, kit::Weight::bold, kit::Colour::textTertiary));
    if (need == Need::optional)
        heading->addWidget(kit::makeLabel(QStringLiteral("optional"), kit::TextRole::small,
                                          kit::Weight::regular, kit::Colour::textQuaternary));
    heading->addStretch();

    m_note->setFont(kit::font(kit::TextRole::caption, kit::Weight::regular));
    kit::setTone(*m_note, kit::Colour::textTertiary);
    // Hidden until setNote() brings text, so a field without a note has no blank line under it.
    m_note->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addLayout(heading);
    column->addWidget(content);
    column->addWidget(m_note);
}

void SheetField::setNote(const QString &note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

QString SheetField::note() const
{
    return m_note->text();
}

/*
 * Asks for one line of text in a dialog whose widgets are all built and laid out by the
 * constructor. Both buttons end it through QDialog, as accepted or rejected, and the field keeps
 * its text either way, so a caller must look at the result before using textValue(). Showing it
 * moves the keyboard focus to the field, while resizing and painting hand over to the shared card
 * functions, which must work from the same window rectangle.
 */
#include "kit/widgets/sheets/PromptBox.h"

#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/widgets/sheets/SheetCard.h"
#include "kit/widgets/sheets/WindowDimmer.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "kit/widgets/theme/Fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kit {

namespace {

// The alert's padding and the floor under its message's width, so both read as one family.
constexpr int padding = 20, bottomPadding = 16, messageWidth = 360;

} // namespace

PromptBox::PromptBox(const Question &question, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_title(makeLabel(question.title, TextRole::heading, Colour::text, this))
    , m_message(makeNote(question.message, TextRole::callout, Colour::textSecondary, this))
    , m_field(new QLineEdit(question.text, this))
    , m_cancel(makeButton(question.cancelButton, ButtonRole::bordered, this))
    , m_confirm(makeButton(question.confirmButton, ButtonRole::prominent, this))
{
    setWindowTitle(question.title);
    // Window modality blocks only the parent's window, so without a parent the prompt has to block
    // the whole application instead.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // The modality sets the window flags afresh, so the frame goes after it.
    setWindowFlag(Qt::FramelessWindowHint);
    m_title->setObjectName(QStringLiteral("PromptTitle"));
    m_title->setWordWrap(true);
    m_message->setObjectName(QStringLiteral("PromptMessage"));
    // A hidden label takes no room in the column, so an empty message leaves no blank line.
    m_message->setVisible(!question.message.isEmpty());
    m_field->setObjectName(QStringLiteral("PromptField"));
    m_field->setPlaceholderText(question.placeholder);
    frameField(*m_field);
    m_field->setMinimumHeight(Spacing::controlHeight);
    // Buttons in a dialog are auto-default unless told otherwise, and one with the focus would
    // then take Return; without this, Return after tabbing to Cancel would cancel instead of
    // confirm.
    m_cancel->setAutoDefault(false);
    m_confirm->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing::medium);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, bottomPadding);
    column->setSpacing(Spacing::medium);
    column->addWidget(m_title);
    column->addWidget(m_message);
    column->addSpacing(Spacing::xsmall);
    column->addWidget(m_field);
    column->addSpacing(Spacing::small);
    column->addLayout(buttons);
    // The margins are added on both sides, so the message keeps its full width: 360 + 2 * 20 =
    // 400.
    setFixedWidth(messageWidth + 2 * padding);
    dimWindowWhileShown(*this);
}

QString PromptBox::title() const
{
    return m_title->text();
}

QString PromptBox::message() const
{
    return m_message->text();
}

QString PromptBox::textValue() const
{
    return m_field->text();
}

void PromptBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The person types at once; what is there already is selected, so typing replaces it.
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->selectAll();
}

void PromptBox::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The mask does not follow the window's size by itself, so it is cut again from the new
    // rectangle.
    maskAsCard(*this);
}

void PromptBox::paintEvent(QPaintEvent *)
{
    paintSheetCard(*this);
}

} // namespace kit

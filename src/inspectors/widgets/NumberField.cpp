/*
 * Edits one number as text while keeping three things apart: m_value, the number the caller last
 * set; m_shown, the text the field itself last put up; and the text now in the edit. submit()
 * passes all three to fieldCommit() and sends out the number it gets, but leaves m_value alone, so
 * a commit takes hold only when the caller answers with setValue().
 */
#include "NumberField.h"

#include "inspectors/FieldNumber.h"
#include "kit/widgets/text/Labels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

NumberField::NumberField(Config config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_edit(new QLineEdit(this))
{
    setObjectName(m_config.label);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *label = new QLabel(m_config.label, this);
    label->setFont(kit::font(kit::TextRole::subheadline));
    kit::setTone(*label, kit::Colour::textSecondary);
    m_edit->setFixedWidth(58);
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edit->setFont(kit::monoDigits(kit::TextRole::subheadline));
    m_edit->installEventFilter(this);
    auto *suffix = new QLabel(m_config.suffix, this);
    suffix->setFont(kit::font(kit::TextRole::caption));
    kit::setTone(*suffix, kit::Colour::textTertiary);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(suffix);
    connect(m_edit, &QLineEdit::returnPressed, this, &NumberField::submit);
    show(formatFieldNumber(m_value));
}

void NumberField::setValue(double value)
{
    m_value = value;
    if (!m_edit->hasFocus())
        show(formatFieldNumber(value));
}

void NumberField::show(const QString &text)
{
    m_shown = text;
    m_edit->setText(text);
}

// Qt's editingFinished skips a focus loss after an unchanged text; the filter sees every one.
bool NumberField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        submit();
        show(formatFieldNumber(m_value));
    }
    return QWidget::eventFilter(watched, event);
}

void NumberField::submit()
{
    // With "1.5" shown, typing 2 and pressing Return commits 2. If the caller then sets 2, the
    // focused edit keeps its "2"; the later focus loss finds no new number and shows "2.0".
    if (const std::optional<double> number = fieldCommit(m_edit->text(), m_shown, m_value)) {
        m_config.commit(*number);
        return;
    }
    show(formatFieldNumber(m_value));
}

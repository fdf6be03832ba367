/*
 * Lays out a title row, a caption and a switch, and leaves the checked state with the switch:
 * setting and reading it go straight through, and its clicks come out as the row's own signal. The
 * colours depend on the enabled state and the picture on the symbol as well, so the constructor,
 * setSymbol() and changeEvent() all call tone(), which works both out afresh.
 */
#include "kit/widgets/controls/SwitchRow.h"

#include "kit/Icons.h"
#include "kit/Spacing.h"
#include "kit/widgets/controls/Switch.h"
#include "kit/widgets/text/Labels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kit {

namespace {

constexpr int symbolPoints = 12;

} // namespace

SwitchRow::SwitchRow(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_title(makeLabel(title, TextRole::callout, Colour::text, this))
    , m_caption(makeNote({}, TextRole::caption, Colour::textSecondary, this))
    , m_switch(new Switch(title, this))
{
    setObjectName(title);
    m_icon->hide();
    m_caption->hide();
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(Spacing::xsmall);
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    auto *label = new QVBoxLayout;
    label->setSpacing(Spacing::hairline);
    label->addLayout(titleRow);
    label->addWidget(m_caption);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::medium);
    layout->addLayout(label, 1);
    // Held to the top, the switch stays level with the title when the caption wraps.
    layout->addWidget(m_switch, 0, Qt::AlignTop);
    // clicked carries the new state and is silent on setChecked(), where the button's own toggled
    // signal would speak.
    connect(m_switch, &QAbstractButton::clicked, this, &SwitchRow::toggled);
    tone();
}

void SwitchRow::setChecked(bool checked)
{
    m_switch->setChecked(checked);
}

bool SwitchRow::isChecked() const
{
    return m_switch->isChecked();
}

QAbstractButton *SwitchRow::button() const
{
    return m_switch;
}

void SwitchRow::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

QString SwitchRow::caption() const
{
    return m_caption->text();
}

void SwitchRow::setSymbol(const QString &symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    tone();
}

void SwitchRow::changeEvent(QEvent *event)
{
    // This also arrives when a parent is disabled or enabled, not only the row itself.
    if (event->type() == QEvent::EnabledChange)
        tone();
    QWidget::changeEvent(event);
}

// The label's tones and symbol, dimmed while disabled.
void SwitchRow::tone()
{
    const bool enabled = isEnabled();
    setTone(*m_title, enabled ? Colour::text : Colour::textTertiary);
    setTone(*m_caption, enabled ? Colour::textSecondary : Colour::textTertiary);
    m_icon->setVisible(!m_symbol.isEmpty());
    // The pixmap has its colour and scale drawn in, so it must be made again when the tone
    // changes.
    if (!m_symbol.isEmpty())
        m_icon->setPixmap(Icons::pixmap(m_symbol, symbolPoints,
                                        colour(enabled ? Colour::text : Colour::textTertiary),
                                        devicePixelRatioF()));
}

} // namespace kit

/*
 * Puts a switch beside a label made of an optional symbol, a title and an optional caption, and
 * keeps the label's colours in step with the enabled state. The setters store or show a value, and
 * tone() alone decides colours and the symbol's picture. It therefore runs at construction, on a
 * new symbol and whenever the widget is enabled or disabled.
 */
#include "SwitchToggle.h"

#include "InspectorLook.h"
#include "styles/widgets/SwitchButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SwitchToggle::SwitchToggle(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_title(new QLabel(title, this))
    , m_caption(InspectorLook::note({}, 10, InspectorLook::Tone::secondary, this))
    , m_switch(new SwitchButton(title, this))
{
    setObjectName(title);
    m_title->setFont(InspectorLook::font(12));
    m_icon->hide();
    m_caption->hide();
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    auto *label = new QVBoxLayout;
    label->setSpacing(1);
    label->addLayout(titleRow);
    label->addWidget(m_caption);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(label, 1);
    layout->addWidget(m_switch, 0, Qt::AlignTop);
    // clicked is relayed rather than the button's own toggled, because Qt emits toggled for
    // setChecked() too, and a model update would then look like a user's choice.
    connect(m_switch, &QAbstractButton::clicked, this, &SwitchToggle::toggled);
    // No EnabledChange event announces the initial state, so the first colours are set here.
    tone();
}

void SwitchToggle::setChecked(bool checked)
{
    m_switch->setChecked(checked);
}

bool SwitchToggle::isChecked() const
{
    return m_switch->isChecked();
}

void SwitchToggle::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

QString SwitchToggle::caption() const
{
    return m_caption->text();
}

void SwitchToggle::setSymbol(const QString &symbol)
{
    // An unchanged symbol returns early and spares drawing the pixmap again on repeated updates.
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    tone();
}

// Qt also sends EnabledChange when an ancestor is enabled or disabled, so the label dims along
// with a whole section.
void SwitchToggle::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        tone();
    QWidget::changeEvent(event);
}

// The label's tones and symbol, dimmed while disabled.
void SwitchToggle::tone()
{
    const bool enabled = isEnabled();
    InspectorLook::setTone(m_title, enabled ? InspectorLook::Tone::primary : InspectorLook::Tone::tertiary);
    InspectorLook::setTone(m_caption,
                           enabled ? InspectorLook::Tone::secondary : InspectorLook::Tone::tertiary);
    // Without a symbol the icon is hidden, so it takes no room before the title.
    m_icon->setVisible(!m_symbol.isEmpty());
    if (!m_symbol.isEmpty()) {
        const QColor tint
            = InspectorLook::color(enabled ? InspectorLook::Tone::primary : InspectorLook::Tone::tertiary);
        // The tint is painted into the pixmap, so a change of tone needs a new picture, not just a
        // new colour.
        m_icon->setPixmap(InspectorLook::symbolPixmap(m_symbol, 12, tint, qApp->devicePixelRatio()));
    }
}

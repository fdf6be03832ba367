/*
 * Shows a bound number with two buttons and changes it by one within its bounds. The number is
 * read from the binding on each refresh() and step(), with no member holding a copy; a step writes
 * it back and then refreshes the label and buttons. A change made elsewhere therefore shows once
 * refresh() is called.
 */
#include "Stepper.h"

#include "kit/Icons.h"
#include "kit/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

QToolButton *stepButton(const QString &symbol, const QString &help, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(symbol);
    button->setToolTip(help);
    button->setIcon(kit::Icons::icon(symbol, 12, kit::colour(kit::Colour::bright)));
    button->setIconSize(QSize(12, 12));
    button->setFixedSize(24, 22);
    return button;
}

} // namespace

Stepper::Stepper(QString prefix, Binding<int> value, int minimum, int maximum, QWidget *parent)
    : QWidget(parent)
    , m_prefix(std::move(prefix))
    , m_value(std::move(value))
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_label(new QLabel(this))
    , m_down(stepButton(QStringLiteral("minus"), QStringLiteral("Decrement"), this))
    , m_up(stepButton(QStringLiteral("plus"), QStringLiteral("Increment"), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_label, 1);
    row->addWidget(m_down);
    row->addWidget(m_up);
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    refresh();
}

QString Stepper::text() const
{
    return m_label->text();
}

void Stepper::refresh()
{
    const int value = m_value.get();
    m_label->setText(m_prefix + QString::number(value));
    m_down->setEnabled(value > m_minimum);
    m_up->setEnabled(value < m_maximum);
}

void Stepper::step(int by)
{
    const int value = m_value.get();
    // With bounds 1 to 10 and a bound value of 14, a step of -1 gives 13, which is clamped to 10.
    const int next = std::clamp(value + by, m_minimum, m_maximum);
    // At a bound the clamp gives the value back, and the binding is not written.
    if (next == value)
        return;
    m_value.set(next);
    refresh();
}

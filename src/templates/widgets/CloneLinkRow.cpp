/*
 * Lays out a symbol, a text field and a clear button on a painted card, and keeps the button's
 * visibility in step with the field. Two paths meet in setEditable(): the owner calls it to open
 * or close the field, and each text change calls it with the field's present state. The field's
 * own enabled flag is the sole record of whether the row is editable.
 */
#include "CloneLinkRow.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "kit/widgets/theme/Fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

CloneLinkRow::CloneLinkRow(QWidget *parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
    , m_clear(kit::makeSymbolButton(QStringLiteral("xmark.circle.fill"), 13, 20,
                                    kit::colour(kit::Colour::textTertiary), QStringLiteral("Clear"), this))
{
    auto *symbol = new QLabel(this);
    symbol->setPixmap(
        kit::Icons::pixmap(u"link", 14, kit::colour(kit::Colour::textTertiary), devicePixelRatioF()));
    m_field->setObjectName(QStringLiteral("Reel link"));
    m_field->setAccessibleName(QStringLiteral("Reel link"));
    m_field->setPlaceholderText(QStringLiteral("https://www.instagram.com/reel/…"));
    m_field->setFont(kit::font(kit::TextRole::body));
    kit::bareField(*m_field);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(symbol);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_clear);
    connect(m_clear, &QToolButton::clicked, m_field, &QLineEdit::clear);
    // Passing the field's present state leaves that state alone, so a text change just works out
    // again whether the clear button shows.
    connect(m_field, &QLineEdit::textChanged, this, [this] { setEditable(m_field->isEnabled()); });
}

void CloneLinkRow::setEditable(bool editable)
{
    // Must be read before setEnabled(), which would erase the difference. It is true only on the
    // step from disabled to enabled, so the calls made while the user types do not move the focus.
    const bool reopened = editable && !m_field->isEnabled();
    m_field->setEnabled(editable);
    // The field takes the focus back itself: left to the focus chain, it would get it as by Tab
    // once the Cancel button hides, which selects the whole link.
    if (reopened)
        m_field->setFocus(Qt::OtherFocusReason);
    m_clear->setVisible(editable && !m_field->text().isEmpty());
}

void CloneLinkRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    kit::paintCard(painter, rect(), kit::Spacing::radiusCard, kit::colour(kit::Colour::fillSubtle),
                   kit::colour(kit::Colour::fill));
}

/*
 * Lays out a settings section as a column of header, painted card and footer, then lets callers
 * append rows to the card. The constructor leaves the card empty, and addRow() looks at what the
 * card's layout already holds to decide whether a divider goes in first. No separate list of rows
 * is kept.
 */
#include "FormSection.h"

#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/widgets/Divider.h"
#include "kit/widgets/text/Labels.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class Card : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        kit::paintCard(painter, rect(), kit::Spacing::radiusCard, kit::colour(kit::Colour::fillSubtle),
                       kit::colour(kit::Colour::fill));
    }
};

QLabel *text(const QString &words, kit::TextRole role, QWidget *parent)
{
    return kit::makeNote(words, role, kit::Colour::textSecondary, parent);
}

} // namespace

FormSection::FormSection(const QString &header, const QString &footer, QWidget *parent)
    : QWidget(parent)
    , m_card(new Card(this))
    , m_rows(new QVBoxLayout(m_card))
{
    m_rows->setContentsMargins(12, 4, 12, 4);
    m_rows->setSpacing(0);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel *title = text(header, kit::TextRole::headline, this);
    title->setContentsMargins(12, 0, 0, 0);
    column->addWidget(title);
    column->addWidget(m_card);
    QLabel *note = text(footer, kit::TextRole::callout, this);
    note->setContentsMargins(12, 0, 12, 0);
    column->addWidget(note);
}

void FormSection::addRow(QWidget *row)
{
    // The count includes dividers as well as rows, but it is just compared with zero: three rows
    // leave five items, with no divider above the first or below the last.
    if (m_rows->count() > 0) {
        m_rows->addWidget(new kit::Divider(Qt::Horizontal, 0, kit::Colour::separator, m_card));
    }
    row->setParent(m_card);
    row->setMinimumHeight(36);
    m_rows->addWidget(row);
}

#include "FormSection.h"

#include "account/widgets/AccountLook.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using AccountLook::TextStyle;

class Card : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { AccountLook::paintCard(*this, 8, 0.05, 0.09); }
};

QLabel *text(const QString &words, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(words, parent);
    label->setFont(AccountLook::font(style));
    label->setWordWrap(true);
    AccountLook::setTextColour(*label, AccountLook::secondary(*label));
    return label;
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
    QLabel *title = text(header, TextStyle::headline, this);
    title->setContentsMargins(12, 0, 0, 0);
    column->addWidget(title);
    column->addWidget(m_card);
    QLabel *note = text(footer, TextStyle::callout, this);
    note->setContentsMargins(12, 0, 12, 0);
    column->addWidget(note);
}

void FormSection::addRow(QWidget *row)
{
    if (m_rows->count() > 0) {
        auto *line = new QFrame(m_card);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setForegroundRole(QPalette::Mid);
        m_rows->addWidget(line);
    }
    row->setParent(m_card);
    row->setMinimumHeight(36);
    m_rows->addWidget(row);
}

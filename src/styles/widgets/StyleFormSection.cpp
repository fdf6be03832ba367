/*
 * Builds one group of the form: a header, if given, stacked over a painted panel that holds the
 * rows. styleFormRow() makes a row without margins, addRow() sets them as the row enters the
 * panel, and the panel's painting takes the row positions from its layout. Headers, rows and
 * controls passed in are reparented, so the group owns them from then on.
 */
#include "StyleFormSection.h"

#include "kit/Spacing.h"
#include "kit/widgets/text/Labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int headerGap = 6, rowMarginX = 12, rowMarginY = 7, sectionRadius = kit::Spacing::radiusCard;

// The rounded panel, with a hairline between each two rows.
class Panel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kit::colour(kit::Colour::fillSubtle));
        painter.drawRoundedRect(QRectF(rect()), sectionRadius, sectionRadius);
        painter.setPen(QPen(kit::colour(kit::Colour::fill), 1));
        const QLayout *rows = layout();
        // Starts at 1 to put a line at the top of each row but the first: three rows give two
        // lines. It counts layout items, so the panel's layout must hold rows only.
        for (int i = 1; i < rows->count(); ++i) {
            const int y = rows->itemAt(i)->geometry().top();
            // Centred on y + 0.5, a 1-wide pen covers the band from y to y + 1; centred on y it
            // would blur over two.
            painter.drawLine(QPointF(rowMarginX, y + 0.5), QPointF(width() - rowMarginX, y + 0.5));
        }
    }
};

} // namespace

StyleFormSection::StyleFormSection(QWidget *header, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(headerGap);
    if (header) {
        header->setParent(this);
        layout->addWidget(header);
    }
    m_panel = new Panel(this);
    m_rows = new QVBoxLayout(m_panel);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    layout->addWidget(m_panel);
}

void StyleFormSection::addRow(QWidget *row)
{
    row->setParent(m_panel);
    // Padding belongs to the row and the layout's spacing is 0, so rows touch and a line has 7
    // points of margin on either side.
    row->setContentsMargins(rowMarginX, rowMarginY, rowMarginX, rowMarginY);
    m_rows->addWidget(row);
}

QWidget *styleFormRow(const QString &title, QWidget *control, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title, row));
    control->setParent(row);
    // Trailing: a control that expands takes most of the row, up to its maximum width.
    layout->addStretch(1);
    layout->addWidget(control, 3);
    return row;
}

QWidget *styleFormHeader(const QString &title, QWidget *parent)
{
    QLabel *label = kit::makeLabel(title, kit::TextRole::callout, kit::Weight::semibold,
                                   kit::Colour::textSecondary, parent);
    // 12 / 2 = 6, the same left inset as the switched headers of the style editor's form.
    label->setContentsMargins(rowMarginX / 2, 0, 0, 0);
    return label;
}

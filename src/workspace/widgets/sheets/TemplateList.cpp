/*
 * Shows the built-in structures as a single-choice list whose rows follow
 * EnumNames<BuiltInStructure>::entries, so a row's index is also its entry's index. A click goes
 * to setSelection(), which rewrites the check state of all rows and emits selectionChanged() only
 * when the choice differs. Rows measure and paint themselves, and the list paints the card behind
 * them.
 */
#include "workspace/widgets/sheets/TemplateList.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"
#include "workspace/windows/WelcomeTexts.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int listHorizontalPadding = 10;
constexpr int listVerticalPadding = 8;
constexpr int listSymbolFrame = 16;
constexpr int listSpacing = 10;

// One structure: circle or check, title over description, summary at the end.
class StructureRow : public QAbstractButton
{
public:
    // Notes and summary are fetched once here, since measuring and painting both use them
    // repeatedly. A structure without notes gets an empty description.
    explicit StructureRow(BuiltInStructure structure)
        : m_notes(Structure::template_(structure).notes.value_or(QString()))
        , m_summary(Welcome::structureSummary(structure))
    {
        setText(Structure::title(structure));
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QSize sizeHint() const override { return {480, heightForWidth(480)}; }
    bool hasHeightForWidth() const override { return true; }

    // The description wraps onto as many lines as the row's width leaves it.
    int heightForWidth(int width) const override
    {
        // With a title 16 high and notes wrapped to 28, the row is 16 + 2 + 28 + 2 * 8 = 62 high.
        // The 10000 is only room for the measurement.
        const int titleHeight = QFontMetrics(titleFont()).height();
        const QRect notes
            = QFontMetrics(notesFont())
                  .boundingRect(QRect(0, 0, textWidth(width), 10000), Qt::TextWordWrap, m_notes);
        return titleHeight + 2 + notes.height() + 2 * listVerticalPadding;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = kit::colour(kit::Colour::accent);
        // Painted first, so that symbol and texts lie on top of the tint.
        if (isChecked())
            painter.fillRect(rect(), kit::colour(kit::Colour::accent, 0.12));
        const QPixmap symbol = kit::Icons::pixmap(
            isChecked() ? u"checkmark.circle.fill" : u"circle", 13,
            isChecked() ? accent : kit::colour(kit::Colour::textQuaternary), devicePixelRatioF());
        // The extra 1.5 centres the 13-pixel symbol in its 16-pixel column.
        painter.drawPixmap(QPointF(listHorizontalPadding + 1.5, listVerticalPadding + 1), symbol);

        // The summary is placed from the right edge: in a row 480 wide, a summary of 80 runs from
        // 390 to 470.
        const int summaryWidth = QFontMetrics(summaryFont()).horizontalAdvance(m_summary);
        painter.setFont(summaryFont());
        painter.setPen(kit::colour(kit::Colour::textTertiary));
        painter.drawText(
            QRect(width() - listHorizontalPadding - summaryWidth, listVerticalPadding + 2, summaryWidth, 14),
            Qt::AlignRight | Qt::AlignTop, m_summary);

        const int left = listHorizontalPadding + listSymbolFrame + listSpacing;
        const int textWidth = this->textWidth(width());
        const int titleHeight = QFontMetrics(titleFont()).height();
        painter.setFont(titleFont());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(left, listVerticalPadding, textWidth, titleHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
        painter.setFont(notesFont());
        painter.setPen(kit::colour(kit::Colour::textSecondary));
        painter.drawText(
            QRect(left, listVerticalPadding + titleHeight + 2, textWidth, height() - titleHeight),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_notes);
    }

private:
    // Measuring and painting share these three fonts; a different font in only one of them would
    // make the text outgrow the computed height or width.
    static QFont titleFont() { return kit::font(kit::TextRole::callout, kit::Weight::semibold); }
    static QFont notesFont() { return kit::font(kit::TextRole::subheadline, kit::Weight::regular); }
    static QFont summaryFont() { return kit::monoDigits(kit::TextRole::caption); }

    // What the title and description get between the symbol and the summary.
    int textWidth(int rowWidth) const
    {
        // For a row of 480 and a summary of 80 this is 480 - 36 - 10 - 80 - 10 = 344: the text
        // runs from 36 to 380 and leaves a gap of 10 before the summary. The result depends on the
        // row's own summary, so descriptions in different rows can wrap at different widths.
        const int summaryWidth = QFontMetrics(summaryFont()).horizontalAdvance(m_summary);
        return rowWidth - (listHorizontalPadding + listSymbolFrame + listSpacing) - listHorizontalPadding
            - summaryWidth - listSpacing;
    }

    QString m_notes;
    QString m_summary;
};

// A one-pixel widget filled through its Window colour, which is painted only because
// autoFillBackground is on. It is made without a parent; the layout it is added to gives it one.
QFrame *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, kit::colour(kit::Colour::fill, 0.8));
    line->setPalette(palette);
    return line;
}

} // namespace

// m_selection already holds the initial choice when setSelection() runs at the end, so that call
// checks the right row without emitting selectionChanged().
TemplateList::TemplateList(BuiltInStructure selection, QWidget *parent)
    : QWidget(parent)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("TemplateList"));
    auto *column = new QVBoxLayout(this);
    // Keeps the rows off the outermost pixel of the card that paintEvent() draws, which a selected
    // row's tint would otherwise cover.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    for (const auto &[structure, name] : EnumNames<BuiltInStructure>::entries) {
        // A divider goes before each row but the first, so none is left at either end. The indent
        // keeps the line clear of the circles.
        if (!m_rows.isEmpty()) {
            auto *indented = new QVBoxLayout;
            indented->setContentsMargins(34, 0, 0, 0);
            indented->addWidget(divider());
            column->addLayout(indented);
        }
        auto *row = new StructureRow(structure);
        // Uses clicked and not toggled: setChecked() emits toggled but not clicked, so the loop in
        // setSelection() cannot call back into itself.
        connect(row, &QAbstractButton::clicked, this, [this, structure] { setSelection(structure); });
        column->addWidget(row);
        m_rows.append(row);
    }
    setSelection(selection);
}

// The rows are rewritten even when the choice is unchanged. Clicking the selected row has already
// unchecked it, as with any checkable button; the loop checks it again, and no signal goes out.
void TemplateList::setSelection(BuiltInStructure structure)
{
    const bool changed = structure != m_selection;
    m_selection = structure;
    // Relies on m_rows having been filled in the order of the entries.
    for (qsizetype index = 0; index < m_rows.size(); ++index)
        m_rows[index]->setChecked(EnumNames<BuiltInStructure>::entries[size_t(index)].first == structure);
    if (changed)
        emit selectionChanged(structure);
}

void TemplateList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    kit::paintCard(painter, rect(), 8, kit::colour(kit::Colour::fillSubtle, 0.6),
                   kit::colour(kit::Colour::fill));
}

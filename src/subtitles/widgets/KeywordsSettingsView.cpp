/*
 * Shows the stored keywords and edits them by writing whole lists back to the settings. An edit
 * copies the stored list, changes the copy and hands it to setKeywords(); the settings' changed
 * signal leads to showKeywords(), which refills the list widget. The selection is remembered as
 * text in m_selection so that it can be put back after a refill, and m_showing keeps the refill
 * from being taken for a choice by the person. The entry row must exist before the first
 * showKeywords(), because updateButtons() uses its field and buttons.
 */
#include "KeywordsSettingsView.h"

#include "account/widgets/SettingsColumn.h"
#include "kit/Palette.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "kit/widgets/theme/Fields.h"
#include "model/text/TextTrimming.h"
#include "subtitles/TranscriptionSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize columnSize {640, 560};

// The text with its backquoted parts set as inline code, as rich text.
QString withInlineCode(const QString &text, const QColor &codeBackground)
{
    // Splitting at backquotes puts plain text at even indexes and code at odd ones: "a `b` c"
    // gives "a ", "b" and " c", so index 1 gets the span. Text that starts with a backquote yields
    // an empty first part, which keeps the count right.
    const QStringList parts = text.split(QLatin1Char('`'));
    QString html;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Escaped before the tags go round it, so that a "<" or "&" in the text shows as itself.
        const QString escaped = parts.at(i).toHtmlEscaped();
        html += i % 2 == 0
            ? escaped
            : QStringLiteral(
                  "<span style=\"font-family: monospace; background-color: %1;\">&nbsp;%2&nbsp;</span>")
                  .arg(codeBackground.name(QColor::HexArgb), escaped);
    }
    return html;
}

} // namespace

// m_list is declared before m_empty and so is made first; the note's parent, the list's viewport,
// depends on that order.
KeywordsSettingsView::KeywordsSettingsView(TranscriptionSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_list(new QListWidget)
    , m_empty(new QLabel(QStringLiteral("No keywords yet"), m_list->viewport()))
{
    setObjectName(QStringLiteral("KeywordsSettingsView"));
    auto *column = new QWidget(this);
    column->setMaximumSize(columnSize);
    auto *layout = new QVBoxLayout(column);
    SettingsColumn::insetContent(*layout);
    layout->setSpacing(10);
    layout->addWidget(kit::makeNote(
        QStringLiteral("Names, brands and jargon sent with the audio so they're transcribed correctly."),
        kit::TextRole::body, kit::Colour::textSecondary, column));
    QLabel *boost = kit::makeNote(QString(), kit::TextRole::caption, kit::Colour::textTertiary, column);
    boost->setTextFormat(Qt::RichText);
    boost->setText(withInlineCode(QStringLiteral("Append `:2` to boost a term, e.g. `Acme:2`."),
                                  kit::colour(kit::Colour::fill)));
    layout->addWidget(boost);
    m_list->setParent(column);
    kit::frameField(*m_list);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setTextElideMode(Qt::ElideRight);
    layout->addWidget(m_list, 1);
    layout->addWidget(makeEntryRow());

    m_empty->setFont(kit::font(kit::TextRole::body));
    kit::setTone(*m_empty, kit::Colour::textTertiary);
    m_empty->setAlignment(Qt::AlignCenter);
    // The layout on the viewport keeps the note centred over the list when the list is resized.
    auto *overlay = new QGridLayout(m_list->viewport());
    overlay->addWidget(m_empty, 0, 0, Qt::AlignCenter);

    // The column takes all the height up to its limit, so the list grows with the window.
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    SettingsColumn::place(*this, *column);

    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &KeywordsSettingsView::selectionChanged);
    connect(&settings, &TranscriptionSettings::changed, this, &KeywordsSettingsView::showKeywords);
    showKeywords();
}

QWidget *KeywordsSettingsView::makeEntryRow()
{
    auto *row = new QWidget;
    m_entry = new QLineEdit(row);
    m_entry->setPlaceholderText(QStringLiteral("Add keyword or phrase"));
    m_entry->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_add = new QPushButton(QStringLiteral("Add"), row);
    m_remove = new QPushButton(QStringLiteral("Remove"), row);
    for (QPushButton *button : {m_add, m_remove})
        kit::setButtonRole(*button, kit::ButtonRole::bordered);
    kit::frameField(*m_entry);
    m_entry->setFixedHeight(m_add->sizeHint().height());
    connect(m_entry, &QLineEdit::returnPressed, this, &KeywordsSettingsView::addKeyword);
    connect(m_entry, &QLineEdit::textChanged, this, &KeywordsSettingsView::updateButtons);
    connect(m_add, &QPushButton::clicked, this, &KeywordsSettingsView::addKeyword);
    connect(m_remove, &QPushButton::clicked, this, &KeywordsSettingsView::removeSelected);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_entry, 1);
    layout->addWidget(m_add);
    layout->addWidget(m_remove);
    return row;
}

void KeywordsSettingsView::addKeyword()
{
    const QString keyword = trimmedSpacesAndTabs(m_entry->text());
    if (keyword.isEmpty() || m_settings.keywords().contains(keyword))
        return;
    QStringList keywords = m_settings.keywords();
    keywords << keyword;
    m_settings.setKeywords(keywords);
    m_entry->clear();
}

void KeywordsSettingsView::showKeywords()
{
    const QStringList &keywords = m_settings.keywords();
    if (m_selection && !keywords.contains(*m_selection))
        m_selection.reset();
    // Clearing and refilling the widget changes its selection. Without the flag,
    // selectionChanged() would store the passing empty selection, and the keyword to select again
    // would be lost.
    m_showing = true;
    m_list->clear();
    m_list->addItems(keywords);
    // indexOf() finds the first match, so with "a", "b", "a" stored and "a" remembered, row 0 is
    // selected even if row 2 was chosen.
    if (m_selection)
        m_list->setCurrentRow(int(keywords.indexOf(*m_selection)));
    m_showing = false;
    m_empty->setVisible(keywords.isEmpty());
    updateButtons();
}

void KeywordsSettingsView::selectionChanged()
{
    if (m_showing)
        return;
    const QList<QListWidgetItem *> items = m_list->selectedItems();
    m_selection = items.isEmpty() ? std::nullopt : std::optional<QString>(items.first()->text());
    updateButtons();
}

void KeywordsSettingsView::removeSelected()
{
    if (!m_selection)
        return;
    QStringList keywords = m_settings.keywords();
    keywords.removeAll(*m_selection);
    m_selection.reset();
    m_settings.setKeywords(keywords);
    updateButtons();
}

bool KeywordsSettingsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Delete && key != Qt::Key_Backspace)
        return false;
    deleteSelectedRow();
    return true;
}

void KeywordsSettingsView::deleteSelectedRow()
{
    const int row = m_list->currentRow();
    // A row can be current without being selected, and then nothing is deleted. The row number is
    // used as an index into the stored list, so it must lie within that list.
    if (row < 0 || row >= m_settings.keywords().size() || !m_list->currentItem()->isSelected())
        return;
    QStringList keywords = m_settings.keywords();
    keywords.removeAt(row);
    // Dropped before the write: after taking row 2 of "a", "b", "a" the text "a" is still stored,
    // and showKeywords() would otherwise select row 0, where another press of Delete would remove
    // it too.
    m_selection.reset();
    m_settings.setKeywords(keywords);
}

void KeywordsSettingsView::updateButtons()
{
    m_add->setEnabled(!trimmedSpacesAndTabs(m_entry->text()).isEmpty());
    m_remove->setEnabled(m_selection.has_value());
}

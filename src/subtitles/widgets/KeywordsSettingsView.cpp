#include "KeywordsSettingsView.h"

#include "account/widgets/AccountLook.h"
#include "account/widgets/SettingsColumn.h"
#include "model/TextTrimming.h"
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

using AccountLook::TextStyle;

constexpr QSize columnSize {640, 560};

// The text with its backquoted parts set as inline code, as rich text.
QString withInlineCode(const QString &text, const QColor &codeBackground)
{
    const QStringList parts = text.split(QLatin1Char('`'));
    QString html;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString escaped = parts.at(i).toHtmlEscaped();
        html += i % 2 == 0
            ? escaped
            : QStringLiteral(
                  "<span style=\"font-family: monospace; background-color: %1;\">&nbsp;%2&nbsp;</span>")
                  .arg(codeBackground.name(QColor::HexArgb), escaped);
    }
    return html;
}

// The list and the field stand on the window's background, where the style's own frame, a shade
// darker than the window, cannot be seen: both get a hairline in the palette's mid colour, the
// field's in the highlight colour while it has the focus.
const char *const borderedStyle = R"(
QListWidget { border: 1px solid palette(mid); border-radius: 6px; background: palette(base); }
QLineEdit { border: 1px solid palette(mid); border-radius: 5px; background: palette(base);
            padding: 0 6px; }
QLineEdit:focus { border-color: palette(highlight); }
)";

QLabel *note(const QString &text, TextStyle style, double alpha, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(AccountLook::font(style));
    label->setWordWrap(true);
    AccountLook::setTextColour(*label, AccountLook::primary(*label, alpha));
    return label;
}

} // namespace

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
    layout->addWidget(
        note(QStringLiteral("Names, brands and jargon sent with the audio so they're transcribed correctly."),
             TextStyle::body, 0.6, column));
    QLabel *boost = note(QString(), TextStyle::caption, 0.4, column);
    boost->setTextFormat(Qt::RichText);
    boost->setText(withInlineCode(QStringLiteral("Append `:2` to boost a term, e.g. `Acme:2`."),
                                  AccountLook::primary(*boost, 0.1)));
    layout->addWidget(boost);
    m_list->setParent(column);
    m_list->setStyleSheet(QString::fromLatin1(borderedStyle));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setTextElideMode(Qt::ElideRight);
    layout->addWidget(m_list, 1);
    layout->addWidget(makeEntryRow());

    m_empty->setFont(AccountLook::font(TextStyle::body));
    AccountLook::setTextColour(*m_empty, AccountLook::primary(*m_empty, 0.4));
    m_empty->setAlignment(Qt::AlignCenter);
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
        AccountLook::styleButton(*button);
    m_entry->setStyleSheet(QString::fromLatin1(borderedStyle));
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
    m_showing = true;
    m_list->clear();
    m_list->addItems(keywords);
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
    if (row < 0 || row >= m_settings.keywords().size() || !m_list->currentItem()->isSelected())
        return;
    QStringList keywords = m_settings.keywords();
    keywords.removeAt(row);
    m_selection.reset();
    m_settings.setKeywords(keywords);
}

void KeywordsSettingsView::updateButtons()
{
    m_add->setEnabled(!trimmedSpacesAndTabs(m_entry->text()).isEmpty());
    m_remove->setEnabled(m_selection.has_value());
}

/*
 * Shows a placeholder clip and lets its name and note be edited in place. The constructor builds
 * the widgets once; showClip() then refreshes them from slotRows() and the clip. Edits leave
 * through commitName() and commitNote(), which write to the clip in m_clipID. showDrafts() keeps
 * the two directions apart: it remembers the name and note last stored, so that a refresh caused
 * by some other change does not overwrite text still being typed.
 */
#include "PlaceholderSections.h"

#include "PaneParts.h"
#include "ReplaceButton.h"
#include "SlotDrawing.h"
#include "editor/state/SelectionState.h"
#include "kit/Icons.h"
#include "kit/widgets/SidebarSection.h"
#include "kit/widgets/controls/DetailRow.h"
#include "kit/widgets/controls/NoteEdit.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/Fields.h"
#include "kit/widgets/theme/ScrollAreas.h"
#include "media/clips/PlaceholderCommands.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderSections::PlaceholderSections(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("PlaceholderSections"));
    QVBoxLayout *layout = PaneParts::sectionColumn(this);
    layout->addWidget(header());
    m_drawing = new SlotDrawing(this);
    layout->addWidget(m_drawing);
    m_lock = PaneParts::lockNote(m_lockText, this);
    layout->addWidget(m_lock);
    layout->addWidget(details());
    layout->addWidget(replace());
}

QWidget *PlaceholderSections::header()
{
    auto *header = new QWidget(this);
    auto *stack = new QVBoxLayout(header);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    auto *symbol = new QLabel(header);
    symbol->setPixmap(kit::Icons::pixmap(QStringLiteral("rectangle.dashed"), 15,
                                         kit::colour(kit::Colour::textSecondary), devicePixelRatioF()));
    m_name = new QLineEdit(header);
    m_name->setObjectName(QStringLiteral("SlotName"));
    kit::bareField(*m_name);
    m_name->setPlaceholderText(QStringLiteral("Placeholder name"));
    m_name->setFont(kit::font(kit::TextRole::headline));
    // The filter catches the field's focus loss, which commits the name just as Return does.
    // NoteEdit has a signal for that, so the note needs no filter.
    m_name->installEventFilter(this);
    connect(m_name, &QLineEdit::returnPressed, this, &PlaceholderSections::commitName);
    auto *deselectButton = PaneParts::deselectButton(header);
    connect(deselectButton, &QPushButton::clicked, this, [this] { selectionState(m_state).deselect(); });
    first->addWidget(symbol);
    first->addWidget(m_name, 1);
    first->addWidget(deselectButton);
    stack->addLayout(first);
    stack->addLayout(PaneParts::badgeRow(m_badge, m_kind, header));
    stack->addSpacing(2);
    m_note = new NoteEdit(header);
    m_note->setObjectName(QStringLiteral("SlotNote"));
    m_note->setPlaceholderText(QStringLiteral("What to shoot or pick for this slot"));
    m_note->setFont(kit::font(kit::TextRole::subheadline));
    kit::seeThrough(*m_note);
    kit::setTone(*m_note, kit::Colour::textSecondary);
    connect(m_note, &NoteEdit::submitted, this, &PlaceholderSections::commitNote);
    connect(m_note, &NoteEdit::focusLeft, this, &PlaceholderSections::commitNote);
    stack->addWidget(m_note);
    return header;
}

QWidget *PlaceholderSections::details()
{
    auto *section = new SidebarSection(QStringLiteral("Details"), this);
    for (const QString &label :
         {QStringLiteral("Duration"), QStringLiteral("Timeline"), QStringLiteral("Track")}) {
        m_details.append(new DetailRow(label, section));
        section->addRow(m_details.last());
    }
    return section;
}

QWidget *PlaceholderSections::replace()
{
    auto *section = new SidebarSection(QStringLiteral("Replace"), this);
    // No click handler is connected here; this class only keeps the button's text and enabled
    // state up to date.
    m_replace = replaceClipButton(m_state, section);
    m_replaceNote = kit::makeNote({}, kit::TextRole::caption, kit::Colour::textTertiary, section);
    m_replaceNote->setObjectName(QStringLiteral("ReplaceNote"));
    section->addRow(m_replace, Qt::AlignLeft);
    section->addRow(m_replaceNote);
    return section;
}

void PlaceholderSections::showClip(const InspectedClip &inspected)
{
    const SlotRows rows = slotRows(inspected.clip, inspected.track);
    // Comes before the fields are disabled: disabling a focused field takes its focus away, which
    // commits its text, and by then m_clipID and the text must belong to the same clip.
    showDrafts(inspected.clip);
    const bool locked = inspected.track.isLocked;
    m_name->setEnabled(!locked);
    m_note->setEnabled(!locked);
    m_badge->setText(rows.trackBadge);
    m_kind->setText(rows.kindWord);
    m_drawing->show(rows.drawing, inspected.clip.placeholderName.value_or(QString()));
    m_lock->setVisible(rows.lockNote.has_value());
    m_lockText->setText(rows.lockNote.value_or(QString()));
    // Filled by index and not by label, so slotRows() has to give at least three details in the
    // order used in details(): duration, timeline, track.
    for (qsizetype i = 0; i < m_details.size(); ++i)
        m_details[i]->setValue(rows.details.at(i).value);
    m_replace->setText(rows.replaceTitle);
    m_replace->setEnabled(!locked);
    m_replaceNote->setText(rows.note);
}

void PlaceholderSections::showDrafts(const Clip &clip)
{
    const QString name = clip.placeholderName.value_or(QString());
    const QString note = clip.placeholderNote.value_or(QString());
    const bool otherSlot = m_clipID != clip.id;
    // Another slot always brings its own name. For the same slot the text changes only if the
    // stored name did and the field has no focus: with "A" stored and "B" half typed, a refresh
    // that still says "A" leaves "B" alone. The last test skips a setText() that would change
    // nothing but move the cursor, as after the field's own commit.
    if ((otherSlot || (name != m_storedName && !m_name->hasFocus())) && m_name->text() != name)
        m_name->setText(name);
    if ((otherSlot || (note != m_storedNote && !m_note->hasFocus())) && m_note->toPlainText() != note)
        m_note->setPlainText(note);
    // Updated last, because the tests above compare with the previous clip and texts. A stored
    // change that arrives while the field has focus is recorded here but not shown, so the typed
    // text stays and is what the focus loss commits.
    m_clipID = clip.id;
    m_storedName = name;
    m_storedNote = note;
}

bool PlaceholderSections::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::FocusOut)
        commitName();
    return QWidget::eventFilter(watched, event);
}

// Reached by Return and again by the focus loss that follows, so the same name can be sent twice;
// no comparison is made here. Until a first clip is shown there is no id, and nothing is sent.
void PlaceholderSections::commitName()
{
    if (m_clipID)
        renamePlaceholder(m_state, *m_clipID, m_name->text());
}

// Works like commitName() for the note, on NoteEdit's two signals. The text goes out as plain
// text, line breaks included.
void PlaceholderSections::commitNote()
{
    if (m_clipID)
        setPlaceholderNote(m_state, *m_clipID, m_note->toPlainText());
}

/*
 * Builds the inspector column for one text once, then keeps it current by writing fresh values
 * into the same widgets. The constructor makes the sections from top to bottom, connects the
 * project's changes to refresh() and the focus request's to serveFocusRequest(), then runs both by
 * hand for what the state already holds. A control's edit goes to the project, and what is shown
 * follows when the project's signal brings refresh() round. The track and the clip's timing are
 * copies that stay as last seen once the clip has left the project.
 */
#include "TextClipSections.h"

#include "TextFavoritesRow.h"
#include "TextInspectorRows.h"
#include "TextLookSections.h"
#include "TextPositionSection.h"
#include "TextWordsField.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "editor/state/ViewerState.h"
#include "inspectors/InspectorRows.h"
#include "inspectors/widgets/PaneParts.h"
#include "kit/Icons.h"
#include "kit/widgets/SidebarSection.h"
#include "kit/widgets/controls/DetailRow.h"
#include "kit/widgets/text/ClampedText.h"
#include "kit/widgets/text/Labels.h"
#include "styles/widgets/StyleThumbnail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// m_clip is declared before m_look, so its id is set when the look sections are made. They ask for
// the text through this widget, which owns them.
TextClipSections::TextClipSections(AppState &state, Clip clip, Track track, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_clip(std::move(clip))
    , m_track(std::move(track))
    , m_look(std::make_unique<TextLookSections>(state, m_clip.id, [this] { return overlay(); }))
{
    setObjectName(QStringLiteral("TextClipSections"));
    const TextOverlay shown = overlay();
    QVBoxLayout *column = PaneParts::sectionColumn(this);
    column->addWidget(header());
    m_preview = new StyleThumbnail(shown.style, shown.text, true, this);
    m_preview->setFixedHeight(previewHeight);
    column->addWidget(m_preview);
    m_lock = PaneParts::lockNote(m_lockText, this);
    column->addWidget(m_lock);
    column->addWidget(wordsSection());
    auto *favorites = new SidebarSection(QStringLiteral("Favorites"), this);
    m_favorites = new TextFavoritesRow(state, m_clip, favorites);
    favorites->addRow(m_favorites);
    column->addWidget(favorites);
    // Sections in m_lockable are switched off whole on a locked track. The "Text" section is left
    // out because refresh() disables just its field, and "Details" because it stays usable.
    m_lockable.append(favorites);
    for (SidebarSection *section : m_look->make(this)) {
        column->addWidget(section);
        m_lockable.append(section);
    }
    m_position = new TextPositionSection(state, m_clip.id, [this] { return overlay(); }, this);
    column->addWidget(m_position);
    m_lockable.append(m_position);
    column->addWidget(detailsSection());

    m_focusTimer.setSingleShot(true);
    m_focusTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_focusTimer, &QTimer::timeout, this, &TextClipSections::focusWords);
    connect(&documentState(state).project, &ObservedSignals::changed, this, &TextClipSections::refresh);
    connect(&viewerState(state).textFocusClip, &ObservedSignals::changed, this,
            &TextClipSections::serveFocusRequest);
    // Comes after the whole column is built: refresh() uses the widget pointers without checking
    // them. The focus request may have been set before this inspector existed, in which case no
    // signal would announce it.
    refresh();
    serveFocusRequest();
}

// Defined here, where TextLookSections is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
TextClipSections::~TextClipSections() = default;

TextOverlay TextClipSections::overlay() const
{
    return inspectedOverlay(documentState(m_state).project(), m_clip);
}

QString TextClipSections::title() const
{
    return m_title->text();
}

// Title and badge stay empty here, since refresh() fills them from the text and the track. The
// kind is the same for every text and is set once.
QWidget *TextClipSections::header()
{
    auto *header = new QWidget(this);
    auto *stack = new QVBoxLayout(header);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    auto *symbol = new QLabel(header);
    symbol->setPixmap(kit::Icons::pixmap(QStringLiteral("textformat"), 13,
                                         kit::colour(kit::Colour::textSecondary), devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignTop);
    m_title = new kit::ClampedText(kit::font(kit::TextRole::headline), 2, header);
    m_title->setObjectName(QStringLiteral("TextTitle"));
    auto *deselect = PaneParts::deselectButton(header);
    connect(deselect, &QPushButton::clicked, this, [this] { selectionState(m_state).deselect(); });
    first->addWidget(symbol, 0, Qt::AlignTop);
    first->addWidget(m_title, 1, Qt::AlignTop);
    first->addWidget(deselect, 0, Qt::AlignTop);
    stack->addLayout(first);
    stack->addLayout(PaneParts::badgeRow(m_badge, m_kind, header));
    m_kind->setText(QStringLiteral("On-screen text"));
    return header;
}

QWidget *TextClipSections::wordsSection()
{
    auto *section = new SidebarSection(QStringLiteral("Text"), this);
    m_words = new TextWordsField(m_state, m_clip.id, overlay().text, section);
    section->addRow(m_words);
    section->addRow(kit::makeNote(QStringLiteral("Return starts a new line. Esc leaves the field."),
                                  kit::TextRole::caption, kit::Colour::textTertiary, section));
    return section;
}

QWidget *TextClipSections::detailsSection()
{
    auto *section = new SidebarSection(QStringLiteral("Details"), this);
    for (const DetailLine &line : timingDetails(m_clip, m_track)) {
        m_details.append(new DetailRow(line.label, section));
        section->addRow(m_details.last());
    }
    return section;
}

void TextClipSections::refresh()
{
    const Project &project = documentState(m_state).project();
    // The header, the lock and the details follow the clip and its track while the project has them.
    if (const std::optional<Project::ClipLocation> at = project.locate(m_clip.id)) {
        m_track = project.tracks.at(at->track);
        // Only the timing is copied. m_clip.text stays as it was handed in, so once the clip is
        // gone overlay() falls back to that text, while badge and details keep the last track and
        // times.
        m_clip.timelineStart = m_track.clips.at(at->clip).timelineStart;
        m_clip.sourceStart = m_track.clips.at(at->clip).sourceStart;
        m_clip.sourceEnd = m_track.clips.at(at->clip).sourceEnd;
    }
    const TextOverlay shown = overlay();
    m_title->setText(shown.title());
    m_badge->setText(m_track.name.toUpper());
    m_preview->setSample(shown.style, shown.text);
    m_lock->setVisible(m_track.isLocked);
    m_lockText->setText(textLockBanner(m_track.name));
    m_words->setEnabled(!m_track.isLocked);
    m_words->showStored(shown.text);
    for (QWidget *section : m_lockable)
        section->setEnabled(!m_track.isLocked);
    m_favorites->refresh();
    m_look->refresh(shown.style);
    m_position->refresh(shown);
    const QList<DetailLine> lines = timingDetails(m_clip, m_track);
    // Rows and labels were made once in detailsSection(), so only values are written. Both bounds
    // are needed to stay inside the two lists should their lengths differ.
    for (qsizetype i = 0; i < m_details.size() && i < lines.size(); ++i)
        m_details[i]->setValue(lines.at(i).value);
}

// A running timer means an earlier request for this clip still waits. If the request moves to
// another clip 20 ms into the 60, the timer stops, this field takes the focus at once, and the new
// request is left alone because its id does not match.
void TextClipSections::serveFocusRequest()
{
    if (m_focusTimer.isActive()) {
        m_focusTimer.stop();
        focusWords();
    }
    if (viewerState(m_state).textFocusClip() == m_clip.id)
        m_focusTimer.start(focusDelay);
}

void TextClipSections::focusWords()
{
    // The focus comes before the request is cleared. The id is compared again because the request
    // may by now name another clip, and clearing that one would lose it. Should clearing bring
    // serveFocusRequest() round again, it finds no running timer and no match, and does nothing.
    m_words->setFocus(Qt::OtherFocusReason);
    if (viewerState(m_state).textFocusClip() == m_clip.id)
        viewerState(m_state).textFocusClip.set(std::nullopt);
}

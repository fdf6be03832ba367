/*
 * Shows the active track under a fixed header and swaps the sections beneath it when the track's
 * kind changes. Changes to the observed state all lead to refresh(), which passes the active track
 * to showTrack(); that updates the header, rebuilds the sections if needed and hands them the
 * value. Edits take the opposite path: a control calls a command, the project changes, and the new
 * value returns through refresh(). The name field commits through commitName(), on Return or on
 * losing focus.
 */
#include "TrackPanel.h"

#include "MediaTrackSections.h"
#include "PaneParts.h"
#include "SubtitleTrackSections.h"
#include "TextTrackSections.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "inspectors/TrackPanelRows.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/TypeScale.h"
#include "kit/widgets/theme/Fields.h"
#include "media/StyleStores.h"
#include "styles/StyleStore.h"
#include "subtitles/SubtitleState.h"
#include "timeline/scene/TrackHeaderContent.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int margin = 14;

} // namespace

TrackPanel::TrackPanel(AppState &state, QWidget *parent)
    : QScrollArea(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("TrackPanel"));
    PaneParts::setUpPane(this, paneWidth);
    m_page = new QWidget;
    auto *column = new QVBoxLayout(m_page);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(kit::Spacing::section);
    // The header takes index 0 and the stretch comes last. build() relies on this when it inserts
    // the sections at index 1.
    column->addWidget(header());
    column->addStretch(1);
    setWidget(m_page);
    // Subtitle sections also show transcription progress and caption styles, so those sources are
    // watched beside the project and the active track. All of them share one slot, which reads the
    // current state afresh.
    for (ObservedSignals *field : std::initializer_list<ObservedSignals *> {
             &documentState(state).project, &selectionState(state).activeTrack,
             &subtitleState(state).transcribingTrackID, &subtitleState(state).transcriptionStatus})
        connect(field, &ObservedSignals::changed, this, &TrackPanel::refresh);
    connect(&captionStyles(state), &StyleStore::stylesChanged, this, &TrackPanel::refresh);
    connect(&captionStyles(state), &StyleStore::defaultStyleIDChanged, this, &TrackPanel::refresh);
    // The signals report only later changes, so the track that is active already is fetched here.
    refresh();
}

// The name field is deleted later, by the base class. With the filter gone, focus leaving it
// during teardown commits no name.
TrackPanel::~TrackPanel()
{
    m_name->removeEventFilter(this);
}

QWidget *TrackPanel::header()
{
    auto *row = new QWidget(m_page);
    row->setObjectName(QStringLiteral("TrackPanelHeader"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kit::Spacing::medium);
    m_kindIcon = new QLabel(row);
    m_kindIcon->setObjectName(QStringLiteral("KindIcon"));
    layout->addWidget(m_kindIcon);
    m_name = new QLineEdit(row);
    m_name->setObjectName(QStringLiteral("TrackName"));
    kit::bareField(*m_name);
    m_name->setPlaceholderText(QStringLiteral("Track name"));
    m_name->setFont(kit::font(kit::TextRole::heading));
    m_name->installEventFilter(this);
    connect(m_name, &QLineEdit::returnPressed, this, &TrackPanel::commitName);
    layout->addWidget(m_name, 1);
    m_close = PaneParts::closeButton(QStringLiteral("Close"), QStringLiteral("Close track panel"), row);
    // Only clears the flag in the selection state; the panel neither hides nor deletes itself
    // here.
    connect(m_close, &QPushButton::clicked, this,
            [this] { selectionState(m_state).showTrackPanel.set(false); });
    layout->addWidget(m_close);
    return row;
}

// This and the two functions below give null when no sections exist yet or when they are of
// another kind, so callers can use them as a test of the kind.
MediaTrackSections *TrackPanel::media() const
{
    return qobject_cast<MediaTrackSections *>(m_sections);
}

SubtitleTrackSections *TrackPanel::subtitles() const
{
    return qobject_cast<SubtitleTrackSections *>(m_sections);
}

TextTrackSections *TrackPanel::texts() const
{
    return qobject_cast<TextTrackSections *>(m_sections);
}

void TrackPanel::refresh()
{
    if (const std::optional<Track> track = selectionState(m_state).activeTrackValue())
        showTrack(*track);
}

void TrackPanel::showTrack(const Track &track)
{
    // Must be worked out before m_track is overwritten. It is also true for the first track, when
    // there are no sections yet. Going from a video to an audio track counts as a change and
    // rebuilds, although both use the same class.
    const bool kindChanged = !m_track || m_track->kind != track.kind;
    m_track = track;
    if (kindChanged) {
        const QString symbol = timeline::kindSymbol(track.kind);
        m_kindIcon->setProperty("symbol", symbol);
        m_kindIcon->setPixmap(kit::Icons::pixmap(symbol, 13, kit::colour(kit::Colour::textSecondary),
                                                 qApp->devicePixelRatio()));
        build(track.kind);
    }
    // The draft decides from the track, the typed text and the focus whether the field gets new
    // text. No value means the field is left alone, which keeps setText() from disturbing
    // someone's typing.
    if (const std::optional<QString> text = m_draft.follow(track, m_name->text(), m_name->hasFocus()))
        m_name->setText(*text);
    showSections(track);
}

// Replaces the sections with empty ones for this kind; showTrack() fills them straight afterwards
// through showSections().
void TrackPanel::build(TrackKind kind)
{
    // Comes first, while m_sections still points at the old widgets. m_track already holds the new
    // track by now, but the old sections keep their own id, so the drag is released for the track
    // it began on.
    endGestures();
    // The old sections leave the panel now and are destroyed later: one of their controls may be
    // the one whose signal led here.
    if (m_sections) {
        m_sections->hide();
        // Leaving the parent also takes the widget out of the page's layout, which frees index 1
        // for the new sections. The page no longer owns it from here on, so deleteLater() has to
        // see to its deletion.
        m_sections->setParent(nullptr);
        m_sections->deleteLater();
    }
    switch (kind) {
    case TrackKind::video:
    case TrackKind::audio:
        m_sections = new MediaTrackSections(m_state, m_page);
        break;
    case TrackKind::subtitles:
        m_sections = new SubtitleTrackSections(m_state, m_page);
        break;
    case TrackKind::text:
        m_sections = new TextTrackSections(m_state, m_page);
        break;
    }
    // The cast holds because the constructor gave the page a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(m_page->layout());
    column->insertWidget(1, m_sections);
}

void TrackPanel::showSections(const Track &track)
{
    if (MediaTrackSections *sections = media())
        sections->showTrack(track);
    else if (SubtitleTrackSections *sections = subtitles())
        sections->showTrack(track);
    else if (TextTrackSections *sections = texts())
        sections->showTrack(track);
}

// Text sections have no drag to end and so no branch here. Before the first build() both tests are
// null and nothing happens.
void TrackPanel::endGestures()
{
    if (MediaTrackSections *sections = media())
        sections->endGestures();
    else if (SubtitleTrackSections *sections = subtitles())
        sections->endGestures();
}

// Watches the name field for loss of focus only. The event is passed on, so the field still
// handles it itself.
bool TrackPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::FocusOut)
        commitName();
    return QScrollArea::eventFilter(watched, event);
}

// Return and a later loss of focus both arrive here. The text is compared with the name in
// m_track, which refresh() has renewed after a rename, so the second call has nothing left to
// commit.
void TrackPanel::commitName()
{
    // Nothing has been shown yet, so there is no track to rename.
    if (!m_track)
        return;
    if (const std::optional<QString> name = nameToCommit(m_name->text(), m_track->name))
        showRefusal(m_state, renameTrack(m_state, m_track->id, *name));
}

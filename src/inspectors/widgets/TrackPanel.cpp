#include "TrackPanel.h"

#include "InspectorLook.h"
#include "MediaTrackSections.h"
#include "SubtitleTrackSections.h"
#include "TextTrackSections.h"
#include "editor/AppState.h"
#include "editor/StyleStores.h"
#include "editor/TrackCommands.h"
#include "inspectors/TrackPanelRows.h"
#include "styles/StyleStore.h"
#include "subtitles/SubtitleState.h"
#include "timeline/TrackHeaderLooks.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TrackPanel::TrackPanel(AppState &state, QWidget *parent)
    : QScrollArea(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("TrackPanel"));
    InspectorLook::setUpPane(this, paneWidth);
    m_page = new QWidget;
    auto *column = new QVBoxLayout(m_page);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(18);
    column->addWidget(header());
    column->addStretch(1);
    setWidget(m_page);
    for (ObservedSignals *field : std::initializer_list<ObservedSignals *> {
             &state.project, &state.activeTrack, &subtitleState(state).transcribingTrackID,
             &subtitleState(state).transcriptionStatus})
        connect(field, &ObservedSignals::changed, this, &TrackPanel::refresh);
    connect(&captionStyles(state), &StyleStore::stylesChanged, this, &TrackPanel::refresh);
    connect(&captionStyles(state), &StyleStore::defaultStyleIDChanged, this, &TrackPanel::refresh);
    refresh();
}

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
    layout->setSpacing(8);
    m_kindIcon = new QLabel(row);
    m_kindIcon->setObjectName(QStringLiteral("KindIcon"));
    layout->addWidget(m_kindIcon);
    m_name = new QLineEdit(row);
    m_name->setObjectName(QStringLiteral("TrackName"));
    m_name->setFrame(false);
    m_name->setPlaceholderText(QStringLiteral("Track name"));
    m_name->setFont(InspectorLook::font(14, InspectorLook::Weight::semibold));
    m_name->setStyleSheet(QStringLiteral("QLineEdit#TrackName { background: transparent; }"));
    m_name->installEventFilter(this);
    connect(m_name, &QLineEdit::returnPressed, this, &TrackPanel::commitName);
    layout->addWidget(m_name, 1);
    m_close = new QPushButton(row);
    m_close->setObjectName(QStringLiteral("Close"));
    m_close->setFlat(true);
    m_close->setProperty("symbol", QStringLiteral("xmark.circle.fill"));
    m_close->setIcon(InspectorLook::symbolIcon(QStringLiteral("xmark.circle.fill"), 16,
                                               InspectorLook::color(InspectorLook::Tone::secondary)));
    m_close->setIconSize(QSize(16, 16));
    m_close->setToolTip(QStringLiteral("Close track panel"));
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QPushButton::clicked, this, [this] { m_state.showTrackPanel.set(false); });
    layout->addWidget(m_close);
    return row;
}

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
    if (const std::optional<Track> track = m_state.activeTrackValue())
        showTrack(*track);
}

void TrackPanel::showTrack(const Track &track)
{
    const bool kindChanged = !m_track || m_track->kind != track.kind;
    m_track = track;
    if (kindChanged) {
        const QString symbol = timeline::kindSymbol(track.kind);
        m_kindIcon->setProperty("symbol", symbol);
        m_kindIcon->setPixmap(InspectorLook::symbolPixmap(
            symbol, 13, InspectorLook::color(InspectorLook::Tone::secondary), qApp->devicePixelRatio()));
        build(track.kind);
    }
    if (const std::optional<QString> text = m_draft.follow(track, m_name->text(), m_name->hasFocus()))
        m_name->setText(*text);
    showSections(track);
}

void TrackPanel::build(TrackKind kind)
{
    endGestures();
    // The old sections leave the panel now and are destroyed later: one of their controls may be
    // the one whose signal led here.
    if (m_sections) {
        m_sections->hide();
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

void TrackPanel::endGestures()
{
    if (MediaTrackSections *sections = media())
        sections->endGestures();
    else if (SubtitleTrackSections *sections = subtitles())
        sections->endGestures();
}

bool TrackPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::FocusOut)
        commitName();
    return QScrollArea::eventFilter(watched, event);
}

void TrackPanel::commitName()
{
    if (!m_track)
        return;
    if (const std::optional<QString> name = nameToCommit(m_name->text(), m_track->name))
        renameTrack(m_state, m_track->id, *name);
}

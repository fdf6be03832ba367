/*
 * Keeps one header widget per track in step with the project and moves the headers as the timeline
 * scrolls. A project change runs layoutHeaders(), which recomputes the rows, reuses or makes
 * headers and ends in placeHeaders(); a scroll change runs placeHeaders() alone. m_rows holds the
 * order and m_headers the widgets by track id, so layoutHeaders() renews both together. The height
 * and the fields behind the headers' looks have handlers of their own.
 */
#include "TrackHeaderColumn.h"

#include "TrackHeaderRow.h"
#include "editor/commands/AddTrackCommand.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "editor/state/TimelineViewState.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "model/json/IDKey.h"
#include "subtitles/SubtitleState.h"
#include "timeline/scene/TrackHeaderContent.h"
#include "timeline/scene/TrackHeaderLayout.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <cmath>

TrackHeaderColumn::TrackHeaderColumn(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("TrackHeaderColumn"));
    setFixedWidth(int(timeline::HeaderColumn::width));
    // The vertical size hint is ignored, so a layout may make the column shorter than the height
    // followHeight() asks for.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    // Made before the first layoutHeaders(), which raises the button and moves it below the last
    // header.
    m_addTrack = makeAddTrackButton();
    connect(&documentState(state).project, &ObservedSignals::changed, this,
            &TrackHeaderColumn::layoutHeaders);
    connect(&timelineViewState(state).timelineScrollY, &ObservedSignals::changed, this,
            &TrackHeaderColumn::placeHeaders);
    connect(&timelineViewState(state).timelineHeight, &ObservedSignals::changed, this,
            &TrackHeaderColumn::followHeight);
    // The first three fields have their own handlers above, so mid(3) leaves the last four of
    // seven. This relies on the order in followedFields(): a field added there belongs at the end.
    for (ObservedSignals *field : followedFields().mid(3))
        connect(field, &ObservedSignals::changed, this, &TrackHeaderColumn::followState);
    // Connecting calls nothing, so the first height and the first headers are set by hand.
    followHeight();
    layoutHeaders();
}

TrackHeaderColumn::~TrackHeaderColumn()
{
    // Disconnected before the renames go out: a rename can change the project, and layoutHeaders()
    // would then alter m_headers while the loop below walks it.
    for (ObservedSignals *field : followedFields())
        field->disconnect(this);
    // Ended now, while the column is whole, rather than by the focus leaving a field mid-teardown.
    for (TrackHeaderRow *header : std::as_const(m_headers))
        header->commitRename();
}

// The project, the scroll and the height, then what the headers' looks read.
QList<ObservedSignals *> TrackHeaderColumn::followedFields() const
{
    return {&documentState(m_state).project,
            &timelineViewState(m_state).timelineScrollY,
            &timelineViewState(m_state).timelineHeight,
            &selectionState(m_state).activeTrack,
            &selectionState(m_state).showTrackPanel,
            &subtitleState(m_state).transcribingTrackID,
            &subtitleState(m_state).transcriptionStatus};
}

QToolButton *TrackHeaderColumn::makeAddTrackButton()
{
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("AddTrackMenu"));
    button->setText(QStringLiteral("Add Track"));
    button->setFont(kit::font(kit::TextRole::subheadline, kit::Weight::semibold));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    const QImage plus = kit::Icons::image(u"plus", QSizeF(11, 11), kit::colour(kit::Colour::textSecondary),
                                          devicePixelRatioF());
    if (!plus.isNull())
        button->setIcon(QIcon(QPixmap::fromImage(plus)));
    button->setIconSize(QSize(11, 11));
    kit::setTone(*button, kit::Colour::textSecondary);
    // A borderless menu: the label alone, without the arrow a menu button draws.
    kit::setButtonRole(*button, kit::ButtonRole::plain);
    auto *menu = new QMenu(button);
    const std::pair<const char *, TrackKind> items[] = {{"Add Video Track", TrackKind::video},
                                                        {"Add Audio Track", TrackKind::audio},
                                                        {"Add Text Track", TrackKind::text}};
    for (const auto &[title, kind] : items) {
        // `kind` is captured by value because the loop variable is gone when the item is chosen.
        connect(menu->addAction(QString::fromLatin1(title)), &QAction::triggered, this,
                [this, kind] { addTrack(m_state, NewTrack {kind}); });
    }
    button->setMenu(menu);
    // The button is in no layout, so it takes its size here; placeHeaders() only moves it.
    button->adjustSize();
    return button;
}

TrackHeaderRow *TrackHeaderColumn::header(const QUuid &trackID) const
{
    return m_headers.value(trackID);
}

QList<TrackHeaderRow *> TrackHeaderColumn::headers() const
{
    QList<TrackHeaderRow *> ordered;
    ordered.reserve(m_rows.size());
    // The hash has no order of its own, so the order comes from m_rows.
    for (const timeline::RowLayout &row : m_rows)
        ordered.append(m_headers.value(row.trackID));
    return ordered;
}

// Headers still wanted move from m_headers to `kept`, so what remains in m_headers after the loop
// belongs to tracks that are gone. With headers A, B, C and tracks C, A, D, the headers C and A
// are reused, D is made and B is dropped.
void TrackHeaderColumn::layoutHeaders()
{
    const QList<Track> &tracks = documentState(m_state).project().tracks;
    m_rows = timeline::Metrics::rows(tracks);
    IDHash<TrackHeaderRow *> kept;
    kept.reserve(tracks.size());
    for (const Track &track : tracks) {
        // A repeated id would find its header already taken and make a second one, which would
        // push the first out of the hash while it still showed.
        if (kept.contains(track.id))
            continue;
        TrackHeaderRow *header = m_headers.take(track.id);
        if (header) {
            header->setTrack(track);
        } else {
            header = new TrackHeaderRow(m_state, track, this);
            // A child added to a parent that is already visible stays hidden until it is shown.
            header->show();
            ++m_made;
        }
        kept.insert(track.id, header);
    }
    for (TrackHeaderRow *gone : std::as_const(m_headers))
        dropHeader(gone);
    m_headers = std::move(kept);
    // A new child is stacked above its older siblings, so the button has to be brought to the
    // front again.
    m_addTrack->raise();
    placeHeaders();
}

void TrackHeaderColumn::dropHeader(TrackHeaderRow *header)
{
    // Comes before hide(): hiding takes the focus from the rename field, which would otherwise
    // send a name for a track that is gone.
    header->abandonRename();
    header->hide();
    // Later: the header may be running the very menu item or toggle that removed its track.
    header->deleteLater();
}

void TrackHeaderColumn::placeHeaders()
{
    // Uses the rows kept by the last layoutHeaders() and the scroll as it is now, so a scroll step
    // computes no rows.
    const timeline::HeaderColumnLayout layout
        = timeline::headerColumnLayout(m_rows, timelineViewState(m_state).timelineScrollY());
    for (const timeline::HeaderPlacement &placement : layout.headers) {
        TrackHeaderRow *header = m_headers.value(placement.trackID);
        if (!header)
            continue;
        const QRect frame = placement.frame.toRect();
        // Compared after rounding to whole pixels, so a header whose rounded size is unchanged is
        // only moved.
        if (header->size() != frame.size())
            header->resize(frame.size());
        header->move(frame.topLeft());
    }
    m_addTrack->move(layout.menu.toPoint());
}

void TrackHeaderColumn::followState()
{
    for (TrackHeaderRow *header : std::as_const(m_headers))
        header->followState();
}

void TrackHeaderColumn::followHeight()
{
    // Alone the column is the timeline's height; in a row of the window the row's height decides,
    // which a short window keeps below the stored one.
    resize(width(), int(std::lround(timelineViewState(m_state).timelineHeight())));
    updateGeometry();
}

void TrackHeaderColumn::paintEvent(QPaintEvent *)
{
    // The canvas shows at the headers' rounded corners and wherever a header paints no strip.
    QPainter(this).fillRect(rect(), kit::colour(kit::Colour::canvas));
}

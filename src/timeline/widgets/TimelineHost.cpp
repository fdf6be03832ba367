/*
 * Keeps the timeline view and the application state in step, in both directions. Changes of
 * observed state are gathered into one push, which copies project, scroll, selection, recording
 * and zoom into the view on a later turn of the event loop. The view's callbacks run the other way
 * and turn gestures and menu choices into commands on the state. m_session marks the document the
 * view last received, so that a gesture on a replaced project is dropped. Event filters follow
 * exposure, activation and the first paint, which decide when to push, claim the focus and log.
 */
#include "TimelineHost.h"

#include "TimelineScrollBar.h"

#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/TimelineViewState.h"
#include "kit/Palette.h"
#include "media/AssetServices.h"
#include "media/ImportCommands.h"
#include "media/Preview.h"
#include "media/clips/AdjustCommand.h"
#include "media/clips/ClipCommands.h"
#include "media/clips/MoveCommand.h"
#include "media/clips/PlaceholderCommands.h"
#include "media/clips/TrimCommand.h"
#include "platform/process/Async.h"
#include "recording/RecordingState.h"
#include "render/composition/CompositionBuilder.h"
#include "timeline/TimelineServices.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <utility>

// Off unless asked for (QT_LOGGING_RULES): the benchmarks time an open by it.
Q_LOGGING_CATEGORY(lcTimelineShown, "vistrel.timeline", QtInfoMsg)

TimelineHost::TimelineHost(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(&state)
    , m_view(new TimelineView(this))
{
    setObjectName(QStringLiteral("TimelineHost"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(makeGutter());
    // Focus given to the host goes to the view, which handles the keys.
    setFocusProxy(m_view);
    // The filter waits for the view's paint after a push, to log that the project is on screen.
    m_view->installEventFilter(this);
    m_view->setPlayer(&preview(state).player);
    m_view->setAssets(&assets(state));
    m_view->setCaches(&thumbnails(state), &waveforms(state));
    // The state's services go before it says it is destroyed: forget them without a word.
    connect(&documentState(state), &QObject::destroyed, m_view, &TimelineView::releaseCaches);
    wireCallbacks();
    // Recorded before the first push, so a fit asked for before this host existed isn't run again.
    m_lastFit = timelineViewState(state).fitRequest();
    // Taken here so that the first push doesn't mistake the document already open for a
    // replacement.
    m_session = documentState(state).projectSession;
    followState();
    schedulePush();
}

QWidget *TimelineHost::makeGutter()
{
    auto *gutter = new QWidget(this);
    gutter->setObjectName(QStringLiteral("TimelineGutter"));
    gutter->setFixedWidth(TimelineScrollBar::gutterWidth);
    // The canvas of the view's ruler and rows goes on under the bar.
    gutter->setAutoFillBackground(true);
    QPalette colours = gutter->palette();
    colours.setColor(QPalette::Window, kit::colour(kit::Colour::canvas));
    gutter->setPalette(colours);
    m_scrollBar = new TimelineScrollBar(*m_view, gutter);
    return gutter;
}

// The filters sit on windows that this widget doesn't own and that may outlive it.
TimelineHost::~TimelineHost()
{
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    if (m_exposedWindow)
        m_exposedWindow->removeEventFilter(this);
}

// Gives the state only while the open document is the one the view last received. Between a
// document's replacement and the next push it returns null, so a clip edit measured on the old
// project can't reach the new one.
AppState *TimelineHost::currentState() const
{
    return m_state && documentState(*m_state).projectSession == m_session ? m_state.data() : nullptr;
}

// The fields all lead to the same slot, since push compares or copies everything and needs no word
// of which one changed.
void TimelineHost::followState()
{
    AppState &state = *m_state;
    const QList<ObservedSignals *> pushed {&documentState(state).project,
                                           &timelineViewState(state).timelineScrollY,
                                           &timelineViewState(state).snappingEnabled,
                                           &selectionState(state).selection,
                                           &selectionState(state).selectedCaption,
                                           &recordingState(state).recordingStart,
                                           &recordingState(state).recordingTrackID,
                                           &recordingState(state).recordingPeaks,
                                           &timelineViewState(state).fitRequest,
                                           &timelineViewState(state).zoom};
    for (ObservedSignals *field : pushed)
        connect(field, &ObservedSignals::changed, this, &TimelineHost::schedulePush);
}

// Gathers the changes of one turn: if project, selection and zoom all change together, the first
// sets the flag and the other two return, so the view is updated once with all three.
void TimelineHost::schedulePush()
{
    if (m_pushPending)
        return;
    m_pushPending = true;
    // The flag is cleared even when the push is held back; otherwise the call that comes with the
    // exposure would return early and the view would stay stale. The timer is bound to this object
    // and lapses with it.
    QTimer::singleShot(0, this, [this] {
        // A push held for the exposure is scheduled again by it.
        if (std::exchange(m_pushPending, false) && !awaitsExposure())
            push();
    });
}

// Only a host that is visible in a window not yet exposed has to wait. A hidden one is updated
// straight away.
bool TimelineHost::awaitsExposure() const
{
    return isVisible() && !m_windowExposed;
}

// Moves the filter from the old window to the new one and reads its present exposure, because a
// window already on screen may send no further Expose event. A null window counts as not exposed.
void TimelineHost::watchExposure(QWindow *window)
{
    if (window == m_exposedWindow)
        return;
    if (m_exposedWindow)
        m_exposedWindow->removeEventFilter(this);
    m_exposedWindow = window;
    m_windowExposed = window && window->isExposed();
    if (window)
        window->installEventFilter(this);
}

// Copies the state into the view. The session is settled first, as currentState and the clearing
// of a leftover drag depend on it, and the project goes in before the scroll, selection and
// recording that refer to its contents.
void TimelineHost::push()
{
    m_pushPending = false;
    if (!m_state)
        return;
    AppState &state = *m_state;
    const bool replaced = documentState(state).projectSession != m_session;
    if (replaced) {
        m_session = documentState(state).projectSession;
        // A drag still under way belongs to the old document and must not be shown over the new
        // one.
        m_view->setDragProject(std::nullopt);
    }
    // Set on the first push and after a replacement, and kept through further pushes until the
    // view's next paint takes it.
    m_announceShown = m_announceShown || replaced || !std::exchange(m_pushed, true);
    m_view->setProject(documentState(state).project());
    if (replaced)
        forgetClosedMedia();
    // Set only when different, so a scroll that came from the view isn't sent back to it.
    if (m_view->scrollY() != timelineViewState(state).timelineScrollY())
        m_view->setVerticalScroll(timelineViewState(state).timelineScrollY());
    m_view->setSnappingEnabled(timelineViewState(state).snappingEnabled());
    m_view->setSelection(selectionState(state).selection());
    m_view->setSelectedCaption(selectionState(state).selectedCaption());
    pushRecording();
    // A new fit request takes precedence over the stored zoom within the same push; remembering it
    // keeps the next push from fitting again.
    if (timelineViewState(state).fitRequest() != m_lastFit) {
        m_lastFit = timelineViewState(state).fitRequest();
        m_view->zoomToFit();
    } else if (m_view->pixelsPerSecond() != timelineViewState(state).zoom()) {
        m_view->setZoom(timelineViewState(state).zoom(), std::nullopt, false);
    }
}

// Limits both media caches to the assets of the project now open. It must run after the session
// has changed, when the state already holds the new project.
void TimelineHost::forgetClosedMedia()
{
    AppState &state = *m_state;
    const QList<IDKey> kept = documentState(state).project().assets.keys();
    const IDSet assets(kept.cbegin(), kept.cend());
    thumbnails(state).keepAssets(assets);
    waveforms(state).keepAssets(assets);
}

// Sends only the new peaks while a take grows: with 100 in the view and 120 in the state, the last
// 20 are appended. A new take, or a list that got shorter, replaces them all.
void TimelineHost::pushRecording()
{
    AppState &state = *m_state;
    const QList<float> &peaks = recordingState(state).recordingPeaks();
    const qsizetype shown = m_view->recordingTake().peaks.size();
    // Compared before setRecordingStart below, after which the two would be equal and a new take
    // would look like the old one.
    const bool newTake = m_view->recordingStart() != recordingState(state).recordingStart();
    m_view->setRecordingTrackID(recordingState(state).recordingTrackID());
    m_view->setRecordingStart(recordingState(state).recordingStart());
    // Laid out before the early return, as the track or the start may have changed without any new
    // peaks.
    m_view->layoutRecordingLayer();
    if (peaks.size() == shown && !newTake)
        return;
    if (peaks.size() > shown && !newTake)
        m_view->appendRecordingPeaks(peaks.sliced(shown));
    else
        m_view->setRecordingPeaks(peaks);
    // The peaks have changed since the layout above, so a running take is laid out once more.
    if (recordingState(state).recordingStart())
        m_view->layoutRecordingLayer();
}

// Moving, trimming and adjusting a clip, and the live volume, go through currentState, because
// they carry values worked out on the project the view shows. The other callbacks here need only a
// living state. Refused commands are reported through the alert.
void TimelineHost::wireCallbacks()
{
    TimelineView &view = *m_view;
    view.onMoveClip = [this](const ClipMove &move) {
        AppState *state = currentState();
        // The gesture belongs to a document that has been replaced: nothing is edited and no alert
        // is shown.
        if (!state)
            return Result<void> {};
        const Result<void> moved = moveClip(*state, move);
        showRefusal(*state, moved);
        return moved;
    };
    view.onAdjustClip = [this](const ClipAdjustment &adjustment) {
        AppState *state = currentState();
        if (!state)
            return Result<void> {};
        const Result<void> adjusted = adjustClip(*state, adjustment, QStringLiteral("Adjust Volume"));
        showRefusal(*state, adjusted);
        return adjusted;
    };
    view.onTrimClip = [this](const ClipTrim &trim, std::optional<double> seekTo) {
        AppState *state = currentState();
        if (!state)
            return Result<void> {};
        const Result<void> trimmed = trimClip(*state, trim, seekTo);
        showRefusal(*state, trimmed);
        return trimmed;
    };
    view.onSelectionChange = [this](const std::optional<QUuid> &clipID) {
        if (m_state)
            selectionState(*m_state).select(clipID);
    };
    view.onActivateTrack = [this](const QUuid &trackID) {
        if (m_state)
            selectionState(*m_state).activateTrack(trackID);
    };
    view.onZoomChange = [this](double zoom) {
        // Comparing first ends the round trip: a zoom that push has just set in the view isn't
        // written back as a new change.
        if (m_state && timelineViewState(*m_state).zoom() != zoom)
            timelineViewState(*m_state).zoom.set(zoom);
    };
    view.onVerticalScroll = [this](double y) {
        // The same check as for the zoom, against the scroll that push sets.
        if (m_state && timelineViewState(*m_state).timelineScrollY() != y)
            timelineViewState(*m_state).timelineScrollY.set(y);
    };
    view.onDrop = [this](const QList<QUrl> &files, const DropTarget &target) {
        if (m_state)
            importFiles(*m_state, files, target);
    };
    view.onReplaceWithClip = [this](const QUuid &placeholderID, const QUuid &clipID) {
        if (m_state)
            showRefusalWhenDone(*m_state, replacePlaceholder(*m_state, placeholderID, clipID));
    };
    view.onSplitRequest = [this] {
        if (m_state)
            showRefusal(*m_state, splitAtPlayhead(*m_state));
    };
    view.onDeleteRequest = [this] {
        if (m_state)
            showRefusal(*m_state, deleteSelection(*m_state));
    };
    view.onDuplicateRequest = [this] {
        if (m_state)
            showRefusal(*m_state, duplicateSelection(*m_state));
    };
    view.onReplaceRequest = [this](const QUuid &clipID) {
        if (m_state)
            showRefusal(*m_state, replaceClipPanel(*m_state, clipID));
    };
    view.onEditRangeRequest = [this](const QUuid &clipID) {
        if (m_state)
            showRefusal(*m_state, editRange(*m_state, clipID));
    };
    view.onLiveVolumeChange = [this](const Project &project) {
        // Lets a level be heard during the drag by changing only the player's mix, with no edit to
        // the document. The mix is made for the track ids of the built composition, so without one
        // there is nothing to apply it to.
        AppState *state = currentState();
        if (state && preview(*state).built())
            preview(*state).player.setAudioMix(
                CompositionBuilder::audioMix(project, preview(*state).built()->audioTrackIDs));
    };
    view.onAddPlaceholder = [this](const QUuid &trackID, double time) {
        if (m_state)
            showRefusal(*m_state, addPlaceholder(*m_state, trackID, time));
    };
    wireCaptionCallbacks();
}

// Runs at each showing, as the host may have moved to another window or the native window may be
// new; the filters follow whichever it finds.
void TimelineHost::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *window = this->window();
    // Filters are moved only when the window differs, which leaves the old window without a filter
    // pointing here.
    if (window != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window;
        window->installEventFilter(this);
    }
    watchExposure(window->windowHandle());
    // Nothing chosen yet: the view is what the window focuses first.
    if (!window->focusWidget())
        m_view->setFocus(Qt::OtherFocusReason);
    claimFocus();
}

// Only listens: the event goes on to the base class, so the view and the windows still handle it.
bool TimelineHost::eventFilter(QObject *watched, QEvent *event)
{
    // The exchange comes last in the condition, so only a paint of the view uses up the flag and
    // other events leave it set.
    if (watched == m_view && event->type() == QEvent::Paint && std::exchange(m_announceShown, false))
        qCDebug(lcTimelineShown, "The timeline shows the project: %lld clips laid out",
                m_view->scene().clipsLaidOut());
    // The window reads as exposed once the event is handled, after its first paint; the push held
    // for it runs then.
    if (watched == m_exposedWindow && event->type() == QEvent::Expose)
        QTimer::singleShot(0, this, [this] {
            // Checked again on the later turn, as the window may have changed or been covered by
            // then. The exchange lets only the first exposure schedule a push; further Expose
            // events find the flag already set.
            if (m_exposedWindow && m_exposedWindow->isExposed() && !std::exchange(m_windowExposed, true))
                schedulePush();
        });
    // Coming back to the window also returns the keys to the timeline, unless something that needs
    // them holds the focus.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowActivate)
        claimFocus();
    return QWidget::eventFilter(watched, event);
}

// The timer is tied to the view, so the lambda, which holds a bare pointer to it, can't run after
// the view is gone. Visibility and focus are read inside it, because both may change in between.
void TimelineHost::claimFocus()
{
    // The window settles its own focus as it is shown; take it on the next turn, once it has.
    QTimer::singleShot(0, m_view, [view = m_view] {
        QWidget *window = view->window();
        if (view->isVisible() && responderIsIdle(window->focusWidget(), window))
            view->setFocus(Qt::OtherFocusReason);
    });
}

// Tells whether the focus may be taken without disturbing anyone: yes when nothing, the window
// itself or a button has it, no for a field being typed in. Any other widget keeps it unless its
// class name contains "Button".
bool TimelineHost::responderIsIdle(const QWidget *focus, const QWidget *window)
{
    if (!focus || focus == window || qobject_cast<const QAbstractButton *>(focus))
        return true;
    // Tested before the class name, so an input whose class happens to have "Button" in its name
    // still keeps the focus.
    if (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QTextEdit *>(focus)
        || qobject_cast<const QPlainTextEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus))
        return false;
    // Catches button-like widgets that don't derive from QAbstractButton: a class named IconButton
    // counts as idle, a QListView doesn't.
    return QString::fromLatin1(focus->metaObject()->className()).contains(QLatin1String("Button"));
}

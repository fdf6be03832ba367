/*
 * Connects the application state with the player host in both directions. A change in an observed
 * field runs push(), which sends the whole set of values again; the host's setters for size, zoom,
 * pan and scrub visibility skip the layout or repaint when theirs is unchanged. Gestures travel
 * the other way, through callbacks that write to the state or run editing commands, and the
 * state's signals then bring the stored result back. Pictures do not pass through push(): they
 * follow the media player's frames and the scrub assignments.
 */
#include "PreviewView.h"

#include "PlayerHostView.h"
#include "TransformOverlayView.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/ViewerState.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "media/clips/ClipCommands.h"
#include "render/composition/CompositionBuilder.h"
#include "render/media/AssetStore.h"
#include "texts/CanvasContent.h"
#include "texts/TextCommands.h"
#include "texts/widgets/TextOverlayView.h"
#include "viewer/PlayerController.h"

#include <QVBoxLayout>

namespace {

// The selected video clip as the framing handles show it, while it is on screen. A locked track's
// clip cannot be framed and a hidden track's is not in the picture: neither gets handles.
std::optional<TransformOverlayView::Subject> framingSubject(const AppState &state, QSizeF renderSize)
{
    const std::optional<Clip> clip = selectionState(state).selectedVideoClip();
    if (!clip || !clip->covers(preview(state).currentTime()))
        return std::nullopt;
    const std::optional<Track> track = selectionState(state).selectedTrack();
    if (!track || track->isLocked || track->isHidden)
        return std::nullopt;
    // The handles need the asset's display size, so a clip whose asset is not found gets none.
    const LoadedAsset *loaded = assets(state).find(clip->assetID);
    if (!loaded)
        return std::nullopt;
    return TransformOverlayView::Subject {renderSize, loaded->displaySize, clip->transform};
}

// Locked texts are handed over with their flag and not left out, unlike a locked video clip in
// framingSubject().
QList<TextOverlayView::Item> textItems(const AppState &state)
{
    QList<TextOverlayView::Item> items;
    for (const CurrentText &text : currentTexts(state))
        items.append({text.clipID, text.overlay, text.locked});
    return items;
}

} // namespace

PreviewView::PreviewView(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_host(new PlayerHostView(this))
{
    setObjectName(QStringLiteral("PreviewView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_host);
    // The callbacks must be in place before the first push(), which may already ask for a picture
    // size: the host remembers a size even if nobody listened and does not report it again.
    connectGestures();
    connectPictures();
    // Selection and playhead belong here as well as the canvas values, because they decide whether
    // the framing handles have a subject.
    for (ObservedSignals *field : std::initializer_list<ObservedSignals *> {
             &documentState(state).project, &viewerState(state).viewerZoom, &viewerState(state).viewerPan,
             &preview(state).scrubOverlayVisible, &selectionState(state).selection,
             &preview(state).currentTime, &viewerState(state).cropMode})
        connect(field, &ObservedSignals::changed, this, &PreviewView::push);
    push();
}

void PreviewView::connectGestures()
{
    // The lambdas capture the state itself and not this view, so the state has to outlive the host
    // that holds them.
    AppState &state = m_state;
    m_host->onViewerChange
        = [&state](double zoom, QSizeF pan) { viewerState(state).setViewerZoom(zoom, pan); };
    m_host->onPictureSize
        = [&state](QSize size) { preview(state).player.mediaPlayer().setPictureSize(size); };
    m_host->overlay().onChange = [&state](const ClipTransform &transform, bool editing) {
        setSelectedTransform(state, transform, editing);
    };
    TextOverlayView &texts = m_host->textOverlay();
    texts.onChange = [&state](const QUuid &id, const TextOverlay &overlay, bool resizing, bool editing) {
        // The edit's outcome goes straight to showRefusal(), so a refused change can be reported
        // to the user.
        showRefusal(state, setTextOverlay(state, id, overlay, resizing, editing));
    };
    texts.onSelect = [&state](const QUuid &id) { selectionState(state).select(id); };
    texts.onEditRequest = [&state](const QUuid &id) { viewerState(state).textFocusClip.set(id); };
}

void PreviewView::connectPictures()
{
    MediaPlayer &media = preview(m_state).player.mediaPlayer();
    const auto showNewest = [this, &media] {
        // There may be no frame yet, in which case the host keeps what it has.
        if (media.shownFrame())
            m_host->setPicture(media.shownFrame()->frame.image());
    };
    connect(&media, &MediaPlayer::frameShown, this, showNewest);
    // A frame shown before this view was connected sends no further signal, so it is fetched once
    // by hand.
    showNewest();
    // Each completed scrub seek assigns the visibility again, equal or not.
    connect(&preview(m_state).scrubOverlayVisible, &ObservedSignals::assigned, this,
            [this] { m_host->setScrubPicture(preview(m_state).player.scrubPlayer().picture()); });
}

void PreviewView::push()
{
    // One size serves both the host's canvas and the framing subject, which keeps the handles in
    // step with the picture.
    const QSizeF renderSize = CompositionBuilder::defaultRenderSize(documentState(m_state).project().aspect);
    m_host->setRenderSize(renderSize);
    m_host->setViewerZoom(viewerState(m_state).viewerZoom());
    m_host->setViewerPan(viewerState(m_state).viewerPan());
    m_host->setScrubVisible(preview(m_state).scrubOverlayVisible());
    m_host->overlay().setSubject(framingSubject(m_state, renderSize));
    m_host->overlay().setCropMode(viewerState(m_state).cropMode());
    pushOverlays();
}

void PreviewView::pushOverlays()
{
    TextOverlayView &texts = m_host->textOverlay();
    // The items go first, so the selected id set next refers to a text the overlay already has.
    texts.setItems(textItems(m_state));
    const std::optional<Clip> selected = selectedTextClip(m_state);
    // When no text clip is selected, an empty id is sent, so an earlier selection does not linger
    // in the overlay.
    texts.setSelectedID(selected ? std::optional<QUuid>(selected->id) : std::nullopt);
}

/*
 * Turns the editor's media requests into calls on the state's preview, importer and style stores.
 * The refreshes pass on the document's project as it stands at the call, so an edit has to be in
 * the document before they are asked for.
 */
#include "MediaServices.h"

#include "AssetServices.h"
#include "Preview.h"
#include "StyleStores.h"
#include "editor/state/DocumentState.h"
#include "render/media/MediaImporter.h"

void MediaServices::rebuildPreview(AppState &state, std::optional<double> seekTo)
{
    preview(state).rebuild(documentState(state).project(), assets(state), seekTo);
}

void MediaServices::refreshLiveAudio(AppState &state)
{
    preview(state).swapAudioMix(documentState(state).project(), assets(state));
}

void MediaServices::refreshLivePicture(AppState &state)
{
    preview(state).swapPicture(documentState(state).project(), assets(state));
}

double MediaServices::playheadTime(const AppState &state)
{
    return preview(state).player.currentTime();
}

void MediaServices::movePlayhead(AppState &state, double time)
{
    Preview &shown = preview(state);
    shown.player.seek(time);
    // Read back from the player instead of copying `time`, so that the views get the position the
    // player reports, without waiting for a tick.
    shown.currentTime.set(shown.player.currentTime());
}

void MediaServices::stopPlayback(AppState &state)
{
    Preview &shown = preview(state);
    shown.player.stopFreeRun();
    shown.player.pause();
}

Result<MediaAsset> MediaServices::namedAsset(const QUrl &file, const QUuid &id)
{
    return MediaImporter::named(file, id);
}

QCoro::Task<Result<MediaAsset>> MediaServices::importAsset(AppState &state, QUrl file, QUuid id)
{
    return importer(state).importFile(file, id);
}

void MediaServices::syncStyles(AppState &state)
{
    syncStoredStyles(state);
}

/*
 * Fills the editor's hook table with functions over a state's media units, which lets the editor
 * drive the preview, the importer and the styles through plain slots. The lambdas capture nothing
 * and find their units from the state they are handed, so the one table does for several states.
 */
#include "MediaWiring.h"

#include "AssetServices.h"
#include "MediaStartUp.h"
#include "Preview.h"
#include "StyleStores.h"
#include "editor/DocumentState.h"
#include "editor/EditorHooks.h"
#include "render/MediaImporter.h"

void wireMedia()
{
    EditorHooks &hooks = editorHooks();
    hooks.startMedia = startStateMedia;
    hooks.rebuildPreview = [](AppState &state, std::optional<double> seekTo) {
        preview(state).rebuild(documentState(state).project(), assets(state), seekTo);
    };
    hooks.refreshLiveAudio
        = [](AppState &state) { preview(state).swapAudioMix(documentState(state).project(), assets(state)); };
    hooks.refreshLivePicture
        = [](AppState &state) { preview(state).swapPicture(documentState(state).project(), assets(state)); };
    hooks.playheadTime = [](const AppState &state) { return preview(state).player.currentTime(); };
    hooks.movePlayhead = [](AppState &state, double time) {
        Preview &shown = preview(state);
        shown.player.seek(time);
        // The observed playhead takes the player's own answer after the seek, so the two agree at
        // once.
        shown.currentTime.set(shown.player.currentTime());
    };
    hooks.stopPlayback = [](AppState &state) {
        preview(state).player.stopFreeRun();
        preview(state).player.pause();
    };
    hooks.namedAsset = MediaImporter::named;
    hooks.importAsset
        = [](AppState &state, QUrl file, QUuid id) { return importer(state).importFile(file, id); };
    hooks.syncStyles = syncStoredStyles;
}

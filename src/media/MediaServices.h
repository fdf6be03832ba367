#pragma once

// The editor's media port over this library (editor/ports/EditorPorts.h): the preview, the asset store
// and its importer, and the caption style store of each state made with it. It keeps nothing of
// its own: every call finds the state's media units (MediaUnits.h) through their accessors
// (AssetServices.h, Preview.h, StyleStores.h), so one port serves any number of states.
//
// Threads: main thread, like the states.

#include "editor/ports/EditorPorts.h"

class MediaServices : public MediaPort
{
public:
    void rebuildPreview(AppState &state, std::optional<double> seekTo) override;
    void refreshLiveAudio(AppState &state) override;
    void refreshLivePicture(AppState &state) override;
    double playheadTime(const AppState &state) override;
    void movePlayhead(AppState &state, double time) override;
    void stopPlayback(AppState &state) override;
    Result<MediaAsset> namedAsset(const QUrl &file, const QUuid &id) override;
    QCoro::Task<Result<MediaAsset>> importAsset(AppState &state, QUrl file, QUuid id) override;
    void syncStyles(AppState &state) override;
};

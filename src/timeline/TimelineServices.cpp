#include "TimelineServices.h"

#include "ThumbnailCache.h"
#include "WaveformStore.h"
#include "editor/AppState.h"
#include "editor/AttachedServices.h"
#include "editor/StatePointer.h"
#include "media/AssetServices.h"

ThumbnailCache &thumbnails(AppState &state)
{
    return attached(state).get<ThumbnailCache>([&state] {
        auto cache = std::make_unique<ThumbnailCache>(assets(state));
        StatePointer self(&state);
        cache->listeners.insert(state.tickID, [self] {
            if (self)
                self->thumbnailRevision.set(self->thumbnailRevision() + 1);
        });
        return cache;
    });
}

WaveformStore &waveforms(AppState &state)
{
    return attached(state).get<WaveformStore>(
        [&state] { return std::make_unique<WaveformStore>(assets(state)); });
}

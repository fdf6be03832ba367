#include "TimelineServices.h"

#include "ThumbnailCache.h"
#include "WaveformStore.h"
#include "editor/AppState.h"
#include "editor/AttachedServices.h"
#include "editor/StatePointer.h"

ThumbnailCache &thumbnails(AppState &state)
{
    return attached(state).get<ThumbnailCache>([&state] {
        auto cache = std::make_unique<ThumbnailCache>(state.assets());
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
        [&state] { return std::make_unique<WaveformStore>(state.assets()); });
}

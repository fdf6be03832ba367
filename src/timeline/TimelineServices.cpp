#include "TimelineServices.h"

#include "ThumbnailCache.h"
#include "WaveformStore.h"
#include "editor/state/AppState.h"
#include "editor/state/AttachedServices.h"
#include "editor/state/StatePointer.h"
#include "media/AssetServices.h"

void makeTimelineUnits(AppState &state)
{
    auto cache = std::make_unique<ThumbnailCache>(assets(state));
    StatePointer self(&state);
    cache->listeners.insert(state.tickID, [self] {
        if (self)
            self->thumbnailRevision.set(self->thumbnailRevision() + 1);
    });
    attached(state).add(std::move(cache));
    attached(state).add(std::make_unique<WaveformStore>(assets(state)));
}

ThumbnailCache &thumbnails(AppState &state)
{
    return attached(state).at<ThumbnailCache>();
}

WaveformStore &waveforms(AppState &state)
{
    return attached(state).at<WaveformStore>();
}

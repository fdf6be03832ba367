/*
 * Both accessors hand out references into the state's one TimelineUnits.
 */
#include "TimelineServices.h"

#include "TimelineUnits.h"

ThumbnailCache &thumbnails(AppState &state)
{
    return timelineUnits(state).thumbnails;
}

WaveformStore &waveforms(AppState &state)
{
    return timelineUnits(state).waveforms;
}

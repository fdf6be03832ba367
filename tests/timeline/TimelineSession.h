#pragma once

// The states of this suite: the media's units and the timeline's, made as the program makes them
// (app/Session.h), since the code under test reaches them.

#include "media/MediaSession.h"
#include "timeline/TimelineServices.h"
#include "timeline/TimelineUnits.h"

using TimelineSession = MediaSessionWith<TimelineUnits>;

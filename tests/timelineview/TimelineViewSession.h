#pragma once

// The states of this suite: the media's units and the texts', the subtitles', the timeline's and
// the recording's, made as the program makes them (app/Session.h), since the code under
// test reaches them.

#include "media/MediaSession.h"
#include "recording/RecordingUnits.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "timeline/TimelineServices.h"
#include "timeline/TimelineUnits.h"

using TimelineViewSession = MediaSessionWith<TextUnits, SubtitleUnits, TimelineUnits, RecordingUnits>;

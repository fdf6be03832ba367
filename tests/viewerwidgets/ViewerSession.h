#pragma once

// The states of this suite: the media's units and the texts' and the recording's, made as the
// program makes them (app/Session.h), since the code under test reaches them.

#include "media/MediaSession.h"
#include "recording/RecordingUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"

using ViewerSession = MediaSessionWith<TextUnits, RecordingUnits>;

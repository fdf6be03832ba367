#pragma once

// The states of this suite: the media's units and the texts' and the recording's, made as the
// program makes them (app/ProgramServices.cpp), since the code under test reaches them.

#include "media/MediaSession.h"
#include "recording/RecordingState.h"
#include "texts/CanvasContent.h"

using ViewerSession = MediaSessionWith<makeTextUnits, makeRecordingUnits>;

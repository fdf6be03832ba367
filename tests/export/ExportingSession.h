#pragma once

// The states of this suite: the media's units and the export's, made as the program makes them
// (app/Session.h), since the code under test reaches them.

#include "export/ExportUnits.h"
#include "media/MediaSession.h"

using ExportingSession = MediaSessionWith<ExportUnits>;

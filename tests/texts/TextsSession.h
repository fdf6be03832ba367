#pragma once

// The states of this suite: the media's units and the texts', the subtitles' and the export's, made
// as the program makes them (app/Session.h), since the code under test reaches them.

#include "export/ExportUnits.h"
#include "media/MediaSession.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"

using TextsSession = MediaSessionWith<TextUnits, SubtitleUnits, ExportUnits>;

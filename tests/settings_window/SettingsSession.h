#pragma once

// The states of this suite: the media's units and the texts', the subtitles', the templates', the
// timeline's, the export's and the recording's, made as the program makes them
// (app/ProgramServices.cpp), since the code under test reaches them.

#include "export/ExportState.h"
#include "media/MediaSession.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleServices.h"
#include "templates/TemplateServices.h"
#include "texts/CanvasContent.h"
#include "timeline/TimelineServices.h"

using SettingsSession = MediaSessionWith<makeTextUnits, makeSubtitleUnits, makeTemplateUnits,
                                         makeTimelineUnits, makeExportUnits, makeRecordingUnits>;

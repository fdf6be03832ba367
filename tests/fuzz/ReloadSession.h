#pragma once

// The states of this suite: the media's units and the texts', the subtitles', the templates', the
// export's and the workspace's, made as the program makes them (app/ProgramServices.cpp), since the
// code under test reaches them.

#include "export/ExportState.h"
#include "media/MediaSession.h"
#include "subtitles/SubtitleServices.h"
#include "templates/TemplateServices.h"
#include "texts/CanvasContent.h"
#include "workspace/state/WorkspaceState.h"

using ReloadSession = MediaSessionWith<makeTextUnits, makeSubtitleUnits, makeTemplateUnits, makeExportUnits,
                                       makeWorkspaceUnits>;

#pragma once

// The states of this suite: the media's units and the texts', the subtitles', the templates', the
// export's and the workspace's, made as the program makes them (app/Session.h), since the
// code under test reaches them.

#include "export/ExportUnits.h"
#include "media/MediaSession.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "templates/TemplateServices.h"
#include "templates/TemplateUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "workspace/state/WorkspaceUnits.h"

using ReloadSession = MediaSessionWith<TextUnits, SubtitleUnits, TemplateUnits, ExportUnits, WorkspaceUnits>;

#pragma once

// The states of this suite: the media's units and the subtitles', made as the program makes them
// (app/Session.h), since the code under test reaches them.

#include "media/MediaSession.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"

using SubtitlesSession = MediaSessionWith<SubtitleUnits>;

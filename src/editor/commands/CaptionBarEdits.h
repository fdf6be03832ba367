#pragma once

// The edits of a subtitles track that the editor's own commands need (delete, duplicate, save,
// export): the shared live edit of a track's subtitle data and the deletion of bars. The subtitles
// library builds its caption commands on them; the look a track's captions are drawn with lives
// beside the style stores (media/StyleStores.h).
//
// Bars are drawn over the picture, so no edit here rebuilds the composition. An edit of a locked
// track is refused, its sentence returned; a bar or track that isn't there changes nothing and registers
// no step.
//
// Threads: main thread, like the state.

#include "model/Result.h"
#include "model/overlays/CaptionStyle.h"
#include "model/overlays/SubtitleData.h"
#include "model/project/Project.h"
#include "model/project/Track.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class AppState;

// The subtitles track holding the selected caption bar.
std::optional<Track> selectedCaptionTrack(const AppState &state);
// The project with `change` run on a copy of a subtitles track's data; nothing for a track that
// isn't there or has no subtitles; a locked track refused.
Result<std::optional<Project>> withSubtitles(const Project &project, const QUuid &trackID,
                                             const std::function<void(SubtitleData &)> &change);
// withSubtitles() as a live change without a rebuild; `editing` false ends it with one step named
// `actionName`.
Result<void> updateSubtitles(AppState &state, const QUuid &trackID, const QString &actionName, bool editing,
                             const std::function<void(SubtitleData &)> &change);
// Removes the bar; a selected bar is unselected first, also when its track is locked.
Result<void> deleteCaption(AppState &state, const QUuid &barID, const QUuid &trackID);
Result<void> deleteSelectedCaption(AppState &state);

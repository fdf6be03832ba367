#pragma once

// The caption commands of a subtitles track: the words, merging and splitting of its bars, the
// bars made again from the transcript, its look and place, and selecting a bar. Each edit is one
// named step through the editor's shared live edit of the track's data (editor/commands/CaptionBarEdits.h);
// none changes the transcript words or rebuilds the composition. A bar or track that isn't there
// changes nothing and registers no step; a locked track is refused, its sentence returned.
//
// Threads: main thread, like the state.

#include "model/Result.h"
#include "model/overlays/CaptionPlacement.h"
#include "model/project/Track.h"

#include <QString>
#include <QUuid>

#include <optional>

class AppState;

// `editing` true while typing; times and words stay.
Result<void> setCaptionText(AppState &state, const QUuid &barID, const QUuid &trackID, const QString &text,
                            bool editing);
// Joins the bar with the next one in the list.
Result<void> mergeCaption(AppState &state, const QUuid &barID, const QUuid &trackID);
// Halves a bar of two or more words.
Result<void> splitCaption(AppState &state, const QUuid &barID, const QUuid &trackID);
// Makes the bars from the transcript again with the transcription settings as they are now.
Result<void> resplitSubtitles(AppState &state, const QUuid &trackID);
// Follows a style of the caption style store; an id the store lacks changes nothing.
Result<void> setSubtitleStyle(AppState &state, const QUuid &trackID, const QUuid &styleID);
// A vertical offset that is not finite is refused.
Result<void> setSubtitlePlacement(AppState &state, const QUuid &trackID, const CaptionPlacement &placement,
                                  bool editing);
// The first thirtieth of a second at or after the bar's start, but never later than a thirtieth
// before its end, nor before its start. A start on a thirtieth is its own seek time, whatever the
// rounding of its double.
double captionSeekTime(const CaptionBar &bar);
// Selects the bar, makes its track active and, when the playhead is outside the bar, seeks into
// its first thirtieth of a second.
void selectCaption(AppState &state, const QUuid &barID, const QUuid &trackID);
std::optional<Track> activeSubtitleTrack(const AppState &state);

#pragma once

// Subtitle generation: from a video or audio track's speech to caption bars, committed as one
// undo step ("Generate Subtitles" for a new subtitles track at the top, "Regenerate Subtitles" for
// the words and bars of an existing one). The words come from the mock transcript, the transcript
// cache or the transcription service; the transcription settings cut them into bars.
//
// One generation runs at a time, guarded by transcribingTrackID, with transcriptionStatus telling
// its stage. Every failure is returned with the project as it was; a result that arrives after
// another project was opened is dropped with a sentence saying so. The window's own roads (the
// prompt, the picker, the track menu) raise such a refusal as the alert.
//
// Threads: main thread; the sound is exported and sent while the generation waits, and the state
// outlives the generations it starts.

#include "model/Result.h"
#include "model/overlays/SubtitleData.h"
#include "model/project/Track.h"

#include <QCoroTask>
#include <QList>
#include <QUuid>

#include <optional>

class AppState;

bool isTranscribing(const AppState &state);
// The Subtitles action: reports that nothing has sound, starts with the only candidate track or
// shows the source picker.
void generateSubtitlesPrompt(AppState &state);
// The same for replacing the words and bars of a subtitles track.
void regenerateSubtitles(AppState &state, const QUuid &trackID);
// Closes the picker and starts a generation on the next turn of the loop; nothing awaits it.
void startSubtitles(AppState &state, const QUuid &sourceID, const std::optional<QUuid> &replacing);
// Transcribes the source, splits the words into bars and commits them as a new subtitles track or
// into the target; a generation already running or a source without clips changes nothing.
QCoro::Task<Result<void>> generateSubtitles(AppState &state, QUuid sourceID, std::optional<QUuid> replacing);
// The track's words in timeline seconds: the mock transcript, else the transcript cache, else the
// track's sound sent to the transcription service. Sets transcriptionStatus only.
QCoro::Task<Result<QList<CaptionWord>>> transcribeTrack(AppState &state, Track track);

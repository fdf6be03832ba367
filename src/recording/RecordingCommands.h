#pragma once

// The voiceover commands: the record button opens the sheet; Record picks or makes the target
// track, asks for the microphone, counts 3, 2, 1 and starts the recorder with the preview playing
// muted, running on past the end of the timeline while the take lasts; Stop lays the take over the
// target track where it began, as one step "Record Voiceover".
//
// States: idle; prompt (recordPrompt); count-in (countdownTask present: first while the
// permission is asked, then with countdown 3, 2, 1); recording (recordingStart present); placing
// (a task importing a take, with the live fields already cleared). A new take may begin while an
// earlier one is placed; each placement carries its own start and track.
//
// Threads: main thread. The count-in and the placement are main-thread tasks; levels arrive from
// the recorder as queued calls and are dropped once no take runs.
//
// Failure: a refused permission, no input or a file that cannot be created raise the window's
// alert and record nothing (a track made for the take stays, its own undo step). A take is never lost
// in silence: when it cannot be imported, or its track has gone, the message says where the file
// lies; a take with a failed write or a lost microphone is placed with what was written and the
// message names the file. A take under 0.1 s changes nothing.

#include <QString>
#include <QUuid>

#include <optional>

class AppState;

// Cancels a count-in (also one still asking for the permission), stops a take, or opens the sheet
// with a fresh list of inputs.
void toggleRecording(AppState &state);
// Closes the sheet and counts in onto `target` when it is an unlocked audio track, else onto a
// new track "Voiceover <n>" that does not duck, committed on its own as "Add Voiceover Track".
void startRecording(AppState &state, const std::optional<QUuid> &target);
void cancelCountdown(AppState &state);
// Ends the take and places it; nothing unless a take runs.
void stopRecording(AppState &state);
// A project reset's end of the voiceover (ProgramPort::endRecording()): cancels a count-in and ends
// a take still running.
void endRecordingAtReset(AppState &state);
// The chosen input's name when connected, else the default input's, else "the default microphone".
QString voiceoverDeviceName(const AppState &state);

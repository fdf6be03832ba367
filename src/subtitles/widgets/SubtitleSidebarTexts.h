#pragma once

// The sidebar's words: the header's hint and the empty state's message.

#include <QString>

class AppState;

// The count is the plain integer and the word stays "bars" for every count.
QString subtitleSidebarHint(qsizetype bars, bool locked, const QString &trackName);
// The transcription status while any track is transcribed ("Transcribing…" without one), else
// "No subtitles yet.".
QString subtitleEmptyMessage(const AppState &state);

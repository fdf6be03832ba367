#pragma once

// The project window's toolbar items after the name field: Import, Audio, Voiceover, Text,
// Subtitles, Export, Video and the account button, each calling one editor command or setting one
// editor flag. The items keep no state: titles, colours and enabling follow the editor fields they
// read. No item carries a key: the menus own the keys the help texts name.
//
// Voiceover reads "Stop" in red while a count-in or a recording runs; the Subtitles slot holds a
// busy indicator and the status (else "Transcribing…") while a transcription runs; Export is
// enabled only while some track holds a clip, and Video only while a workspace is open.
//
// Threads: main thread.

class AppState;
class QToolBar;

void addToolbarItems(QToolBar &toolbar, AppState &state);

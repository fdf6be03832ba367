#pragma once

// What the track panel shows for the track it is handed, as plain values: which rows of a kind's
// sections show, which are enabled, and every text and percentage. The views only lay these out;
// deciding here keeps every rule testable without a window.
//
// Invariants: every function reads the track value it is given and the editor state's project,
// transcription fields and caption styles, nothing else. A track the project no longer holds
// counts as standing at index 0, so "Up" is disabled for it; it never fails.
//
// Threads: main thread, like the state these values come from.

#include "model/overlays/CaptionPlacement.h"
#include "model/project/Track.h"

#include <QString>
#include <QUuid>

#include <optional>

class AppState;
class StyleStore;
struct Project;

// The position of the first track with the id in the project; 0 when none has it.
qsizetype shownTrackIndex(const Project &project, const QUuid &trackID);

// The lock row's padlock. The header's kind icon is the track header's (timeline::kindSymbol).
QString lockSymbol(bool locked);
// The sentence under the lock switch: what locking prevents for this kind.
QString lockHelp(TrackKind kind);
// The caption under "Magnetic", describing the current mode: in clips for media tracks, in texts
// for text tracks.
QString magneticCaption(TrackKind kind, bool magnetic);

// The "Arrange" buttons and the "Position" row.
struct ArrangeRows
{
    bool upEnabled = false;
    bool downEnabled = false;
    // Media and text tracks: off on the project's only track.
    bool deleteEnabled = false;
    QString position;
};
ArrangeRows arrangeRows(const Project &project, const QUuid &trackID);

// The progress row that replaces a track's subtitle buttons while a transcription runs.
struct TranscriptionRow
{
    bool shown = false;
    QString status;
};

struct MediaTrackRows
{
    bool magneticEnabled = false;
    QString magneticCaption;
    bool showsVisible = false;
    bool showsOpacity = false;
    bool opacityEnabled = false;
    QString opacityDisplay;
    bool showsDucking = false;
    bool levelEnabled = false;
    QString levelDisplay;
    // Shown on the track being transcribed.
    TranscriptionRow transcription;
    bool generateEnabled = false;
    bool showsNoClipsNote = false;
    QString clips;
    QString endsAt;
    ArrangeRows arrange;
};
MediaTrackRows mediaTrackRows(const AppState &state, const Track &track);

struct SubtitleTrackRows
{
    QString bars;
    QString words;
    QString endsAt;
    // The "Style" and "Position" sections and the transcript buttons, as a whole.
    bool editable = false;
    CaptionPlacement placement;
    bool showsOffset = false;
    QString offsetDisplay;
    // Shown while any track is being transcribed.
    TranscriptionRow transcription;
    bool resplitEnabled = false;
    bool regenerateEnabled = false;
    // The preview's text: the first bar's, else "Your caption".
    QString sample;
    ArrangeRows arrange;
};
SubtitleTrackRows subtitleTrackRows(const AppState &state, const Track &track);

struct TextTrackRows
{
    QString texts;
    QString endsAt;
    bool magneticEnabled = false;
    QString magneticCaption;
    bool addEnabled = false;
    ArrangeRows arrange;
};
TextTrackRows textTrackRows(const AppState &state, const Track &track);

// The style pop-up's chosen item: the track's style id, else the store's default id, as UUID text.
std::optional<QString> subtitleStyleSelection(const Track &track, const StyleStore &styles);

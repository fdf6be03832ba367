#pragma once

// What the clip inspector shows for the selected clip, as plain values: which branch fills the
// pane (a slot, a text or media), and for a media clip or a slot every row's text and whether it
// shows. The views only lay these out; deciding here keeps every rule testable without a window.
//
// Invariants: every function reads the values it is given and nothing else; a missing asset or
// loaded media changes what shows (no kind word, no file rows, no size, no badge), never fails.
//
// Threads: main thread, like the state these values come from.

#include "model/project/Clip.h"
#include "model/project/MediaAsset.h"
#include "model/project/Track.h"

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

class AppState;
struct LoadedAsset;

// The selected clip, its track and the project's record of its media (absent for a slot, a text
// or an asset the project does not know); none when nothing is selected or the selection names a
// clip the project no longer holds.
struct InspectedClip
{
    Clip clip;
    Track track;
    std::optional<MediaAsset> asset;
};
std::optional<InspectedClip> inspectedClip(const AppState &state);

enum class InspectorBranch { slot, text, media };
// A slot wins over a text: a clip with a slot name that also carries a text is edited as a slot.
InspectorBranch inspectorBranch(const Clip &clip);

struct DetailLine
{
    QString label;
    QString value;
    QString toolTip;

    bool operator==(const DetailLine &) const = default;
};

struct LevelBadge
{
    QString symbol;
    QString text;
};

struct MediaRows
{
    QString title;
    QString trackBadge;
    std::optional<QString> kindWord;
    std::optional<QString> lockNote;
    // "film" or "waveform": drawn when there is no picture.
    QString posterSymbol;
    // The poster asks the thumbnail cache only on a video track.
    bool wantsPicture = false;
    std::optional<LevelBadge> badge;
    QList<DetailLine> details;
    QList<DetailLine> range;
    bool offersRangeEdit = false;
    bool rangeEditEnabled = false;
    QString rangeNote;
    QString replaceTitle;
    QString exportTitle;
    QString exportNote;
    bool showsPlacement = false;
};
MediaRows mediaRows(const Clip &clip, const Track &track, const std::optional<MediaAsset> &asset,
                    const LoadedAsset *loaded);

struct PlacementRows
{
    QString scaleDisplay;
    bool resetEnabled = false;
    // Both present when any crop is above 0.
    std::optional<QString> cropLeftRight;
    std::optional<QString> cropTopBottom;
};
PlacementRows placementRows(const ClipTransform &shown);

struct LevelRows
{
    QString display;
    bool timelineNote = false;
    bool detachAudio = false;
    std::optional<QString> trackNote;
};
// `hasAudio` as selectedClipHasAudio() answers it for the selected clip.
LevelRows levelRows(const Clip &clip, const Track &track, bool hasAudio);

// Duration, Timeline and Track of a slot or a text: times with hundredths, the track's kind of
// placement.
QList<DetailLine> timingDetails(const Clip &clip, const Track &track);

struct SlotRows
{
    bool video = false;
    QString trackBadge;
    QString kindWord;
    QSize drawing;
    std::optional<QString> lockNote;
    QList<DetailLine> details;
    QString replaceTitle;
    QString note;
};
SlotRows slotRows(const Clip &clip, const Track &track);

// The badge of a clip's level on its poster, or none where it does not show.
std::optional<LevelBadge> levelBadge(const Clip &clip, const Track &track, const LoadedAsset *loaded);

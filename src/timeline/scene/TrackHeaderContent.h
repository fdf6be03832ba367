#pragma once

// What one track's header shows, worked out from the track alone: its kind icon, the width and
// tooltip of its name, the toggles for its flags in their order, and the level and opacity badges.
// The header widgets only draw these looks; every text, symbol and tint is decided here.
//
// Each toggle names its role rather than its effect: the header reads the track again when it is
// clicked and sends the opposite of the flag it finds then, so quick clicks never send a stale value.
//
// Pure values and functions: any thread (the colours are the kit's roles).

#include "kit/Palette.h"
#include "model/project/Track.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace timeline {

// The symbol of a track's kind: "film", "waveform", "captions.bubble", "textformat".
QString kindSymbol(TrackKind kind);

enum class HeaderToggleRole { magnet, lock, transcribing, visibility, mute, solo };

struct HeaderToggleLook
{
    HeaderToggleRole role = HeaderToggleRole::magnet;
    QString symbol;
    bool on = false;
    // The colour of the toggle while on; off, it takes the secondary text tone.
    kit::Colour tint = kit::Colour::bright;
    QString help;

    bool operator==(const HeaderToggleLook &) const = default;
};

struct HeaderBadgeLook
{
    QString symbol;
    // 1 means 100 %.
    double percent = 1;
    // Fainter: the track is muted (level) or hidden (opacity).
    bool dim = false;
    QString help;

    bool operator==(const HeaderBadgeLook &) const = default;
    // "85%".
    QString text() const;
};

// What the header shows of the transcription under way, when its track is the source.
struct HeaderTranscription
{
    bool transcribing = false;
    std::optional<QString> status;
};

struct TrackHeaderLook
{
    QString icon;
    double nameWidth = 0;
    QString nameHelp;
    QList<HeaderToggleLook> toggles;
    QList<HeaderBadgeLook> badges;

    bool operator==(const TrackHeaderLook &) const = default;
};

TrackHeaderLook trackHeaderLook(const Track &track, const HeaderTranscription &transcription);

// A fraction as a whole percent, halves away from zero (0.855 is 86).
long long roundedPercent(double fraction);

// The strip behind a header: its fill and its 1-point outline.
struct HeaderStripLook
{
    QColor fill;
    QColor outline;
};
HeaderStripLook headerStripLook(bool active, bool hovering);

} // namespace timeline

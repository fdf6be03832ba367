/*
 * Turns a track's kind and flags into the plain values its header draws. Control enters at
 * trackHeaderLook, which splits the kinds into media (video, audio) and overlays (subtitles, text)
 * and hands each side to its own builder. The builder appends toggles in display order, taking
 * each from a small function that picks symbol, tint and tooltip from the flag's current value. No
 * state is kept between calls, so a changed track shows only once its look is built again.
 */
#include "timeline/scene/TrackHeaderContent.h"

#include <algorithm>
#include <cmath>

namespace timeline {

namespace {

const QString magnetSymbol = QStringLiteral("arrow.right.and.line.vertical.and.arrow.left");

// The width shrinks as the toggles beside the name grow in number: an unlocked subtitle track has
// one toggle and gets 120, a text track has two and gets 94, a media track has three or four and
// gets 66.
double nameWidth(TrackKind kind)
{
    switch (kind) {
    case TrackKind::subtitles:
        return 120;
    case TrackKind::text:
        return 94;
    case TrackKind::video:
    case TrackKind::audio:
        break;
    }
    return 66;
}

QString nameHelp(const Track &track)
{
    // Each ending brings its own punctuation because it is joined straight to the name: a video
    // track called Main reads "Open Main's properties." Joining instead of arg() also leaves a
    // "%1" typed into a name untouched.
    QString ending;
    switch (track.kind) {
    case TrackKind::subtitles:
        ending = QStringLiteral(": edit the bars, style and position.");
        break;
    case TrackKind::text:
        ending = QStringLiteral(". Texts are edited in the viewer and the clip sidebar.");
        break;
    case TrackKind::video:
    case TrackKind::audio:
        ending
            = QStringLiteral("'s properties. It becomes the active track for Split (S) and Import (Ctrl+I).");
        break;
    }
    return QStringLiteral("Open ") + track.name + ending;
}

HeaderToggleLook magnet(const Track &track, const QString &things)
{
    const QString help = track.isMagnetic
        ? QStringLiteral("Magnetic: %1 stay packed, trims ripple").arg(things)
        : QStringLiteral("Free: %1 sit where you put them").arg(things);
    return {HeaderToggleRole::magnet, magnetSymbol, track.isMagnetic, kit::Colour::bright, help};
}

HeaderToggleLook lock()
{
    // Needs no track and is constantly on, because both builders append it only while the track is
    // locked.
    return {HeaderToggleRole::lock, QStringLiteral("lock.fill"), true, kit::Colour::warning,
            QStringLiteral("Locked: no edits until unlocked. Click to unlock.")};
}

HeaderToggleLook transcribing(const HeaderTranscription &transcription)
{
    // Only an absent status falls back to the general text; one that is present is shown as it
    // stands, even if empty.
    return {HeaderToggleRole::transcribing, QStringLiteral("ellipsis.circle"), true, kit::Colour::warning,
            transcription.status.value_or(QStringLiteral("Transcribing…"))};
}

HeaderToggleLook visibility(const Track &track)
{
    QString help;
    if (track.kind == TrackKind::video) {
        help = track.isHidden
            ? QStringLiteral("Show this track's picture")
            : QStringLiteral("Hide this track's picture (not previewed or exported; sound still plays)");
    } else {
        // Lower case because the word lands mid-sentence. Subtitles and text come here; audio
        // doesn't, as mediaToggles asks for visibility on video alone.
        const QString word = trackKindName(track.kind).toLower();
        help = track.isHidden
            ? QStringLiteral("Show ") + word
            : QStringLiteral("Hide ") + word + QStringLiteral(" (not previewed or exported)");
    }
    // On means shown, the inverse of isHidden, whereas mute and solo are on when their flag is
    // set.
    return {HeaderToggleRole::visibility,
            track.isHidden ? QStringLiteral("eye.slash") : QStringLiteral("eye"), !track.isHidden,
            kit::Colour::bright, help};
}

HeaderToggleLook mute(const Track &track)
{
    return {HeaderToggleRole::mute,
            track.isMuted ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2.fill"),
            track.isMuted, kit::Colour::destructive,
            track.isMuted ? QStringLiteral("Unmute track") : QStringLiteral("Mute track")};
}

HeaderToggleLook solo(const Track &track)
{
    return {HeaderToggleRole::solo, QStringLiteral("headphones"), track.isSolo, kit::Colour::insertion,
            track.isSolo ? QStringLiteral("Unsolo") : QStringLiteral("Solo: hear only soloed tracks")};
}

QList<HeaderToggleLook> overlayToggles(const Track &track)
{
    QList<HeaderToggleLook> toggles;
    // A locked text track swaps its magnet for the lock, so it keeps two toggles; subtitles have
    // no magnet in either state.
    if (track.kind == TrackKind::text && !track.isLocked)
        toggles.append(magnet(track, QStringLiteral("texts")));
    if (track.isLocked)
        toggles.append(lock());
    toggles.append(visibility(track));
    return toggles;
}

QList<HeaderToggleLook> mediaToggles(const Track &track, const HeaderTranscription &transcription)
{
    QList<HeaderToggleLook> toggles;
    // Exactly one of the three fills the first slot, so mute and solo keep their positions.
    // Transcribing wins over the lock: a track in both states shows no lock until transcription
    // ends.
    if (transcription.transcribing)
        toggles.append(transcribing(transcription));
    else if (track.isLocked)
        toggles.append(lock());
    else
        toggles.append(magnet(track, QStringLiteral("clips")));
    toggles.append(mute(track));
    toggles.append(solo(track));
    if (track.kind == TrackKind::video)
        toggles.append(visibility(track));
    return toggles;
}

QList<HeaderBadgeLook> badges(const Track &track)
{
    QList<HeaderBadgeLook> badges;
    if (track.kind != TrackKind::video && track.kind != TrackKind::audio)
        return badges;
    // The tolerance hides tiny deviations from full level. It is finer than the rounding, so 1.004
    // still gets a badge, and that badge reads 100%.
    if (std::abs(double(track.volume) - 1) > 0.001) {
        badges.append({QStringLiteral("speaker.wave.1"), track.volume, track.isMuted,
                       QStringLiteral("Track level %1%. Change it in the track panel.")
                           .arg(roundedPercent(track.volume))});
    }
    // One-sided, unlike the level: an opacity above 1 gets no badge.
    if (track.kind == TrackKind::video && track.opacity < 0.999) {
        badges.append({QStringLiteral("circle.lefthalf.filled"), track.opacity, track.isHidden,
                       QStringLiteral("Track opacity %1%. Change it in the track panel.")
                           .arg(roundedPercent(track.opacity))});
    }
    return badges;
}

} // namespace

QString kindSymbol(TrackKind kind)
{
    switch (kind) {
    case TrackKind::video:
        return QStringLiteral("film");
    case TrackKind::audio:
        return QStringLiteral("waveform");
    case TrackKind::subtitles:
        return QStringLiteral("captions.bubble");
    case TrackKind::text:
        return QStringLiteral("textformat");
    }
    // Reached only by a value outside the four kinds, which yields an empty symbol.
    return {};
}

QString HeaderBadgeLook::text() const
{
    return QString::asprintf("%lld%%", roundedPercent(percent));
}

TrackHeaderLook trackHeaderLook(const Track &track, const HeaderTranscription &transcription)
{
    const bool media = track.kind == TrackKind::video || track.kind == TrackKind::audio;
    return {kindSymbol(track.kind), nameWidth(track.kind), nameHelp(track),
            media ? mediaToggles(track, transcription) : overlayToggles(track), badges(track)};
}

long long roundedPercent(double fraction)
{
    // Levels stored in a project are finite and small; the bounds only keep llround defined.
    if (!std::isfinite(fraction))
        return 0;
    // The clamp comes after the multiplication because a huge finite fraction can overflow to
    // infinity there, and is then brought back to 1e15.
    return std::llround(std::clamp(fraction * 100, -1e15, 1e15));
}

HeaderStripLook headerStripLook(bool active, bool hovering)
{
    const QColor clear = Qt::transparent;
    // Active wins over hovering: an active strip keeps its stronger fill and gets no outline, even
    // under the pointer.
    const QColor fill = active ? kit::colour(kit::Colour::fill)
        : hovering             ? kit::colour(kit::Colour::fillSubtle)
                               : clear;
    return {fill, hovering && !active ? kit::colour(kit::Colour::fill) : clear};
}

} // namespace timeline

/*
 * Turns a track and the live state into the plain values a track panel shows: texts, captions and
 * which controls appear or are enabled. The functions for media, subtitle and text tracks each
 * fill a row struct from the track they are given, then look its id up in the current project
 * through arrangeRows() for its position. Transcription rows come from the subtitle state instead.
 * Nothing is stored or changed here, so rows go stale with the next edit and have to be asked for
 * again.
 */
#include "TrackPanelRows.h"

#include "Percent.h"
#include "editor/state/DocumentState.h"
#include "model/json/Uuid.h"
#include "model/text/TimeFormat.h"
#include "styles/StyleStore.h"
#include "subtitles/SubtitleState.h"

namespace {

// An end time with hundredths, "m:ss.hh".
QString endText(const Track &track)
{
    return TimeFormat::timecode(track.end(), true);
}

TranscriptionRow transcriptionRow(const AppState &state, bool shown)
{
    // The text is filled in even when the row is hidden, and the fallback covers the time before a
    // status is set.
    return {shown, subtitleState(state).transcriptionStatus().value_or(QStringLiteral("Transcribing…"))};
}

} // namespace

qsizetype shownTrackIndex(const Project &project, const QUuid &trackID)
{
    // An id the project does not hold falls back to 0, the first track. In a project without
    // tracks 0 names nothing, so check before indexing with it.
    return project.trackIndex(trackID).value_or(0);
}

QString lockSymbol(bool locked)
{
    return locked ? QStringLiteral("lock.fill") : QStringLiteral("lock.open");
}

QString lockHelp(TrackKind kind)
{
    switch (kind) {
    case TrackKind::video:
    case TrackKind::audio:
        return QStringLiteral(
            "Clips can't be moved, trimmed, split, deleted, leveled or re-framed until unlocked.");
    case TrackKind::subtitles:
        return QStringLiteral("No changes to the bars, style or position until unlocked.");
    case TrackKind::text:
        return QStringLiteral("Texts can't be moved, resized, trimmed, edited or restyled until unlocked.");
    }
    // Reached only by a value outside the cases above; with no default case, compilers can warn
    // when a new kind is added.
    return {};
}

QString magneticCaption(TrackKind kind, bool magnetic)
{
    // Only text tracks have their own wording; any other kind is described in terms of clips.
    if (kind == TrackKind::text) {
        return magnetic ? QStringLiteral("Texts stay packed; trims ripple; deletes close gaps.")
                        : QStringLiteral("Texts sit where you put them; gaps stay.");
    }
    return magnetic ? QStringLiteral("Clips stay packed; trims ripple; deletes close gaps.")
                    : QStringLiteral("Clips sit where you put them; gaps stay.");
}

ArrangeRows arrangeRows(const Project &project, const QUuid &trackID)
{
    const qsizetype index = shownTrackIndex(project, trackID);
    const qsizetype count = project.tracks.size();
    // The values fill the struct by position, so their order has to match its members. For the
    // first of three tracks they are false, true, true and "1 of 3".
    return {index > 0, index < count - 1, count >= 2,
            QString::number(index + 1) + QStringLiteral(" of ") + QString::number(count)};
}

MediaTrackRows mediaTrackRows(const AppState &state, const Track &track)
{
    const bool video = track.kind == TrackKind::video;
    MediaTrackRows rows;
    rows.magneticEnabled = !track.isLocked;
    rows.magneticCaption = magneticCaption(track.kind, track.isMagnetic);
    rows.showsVisible = video;
    rows.showsOpacity = video;
    rows.opacityEnabled = !track.isHidden;
    rows.opacityDisplay = percentText(track.opacity);
    rows.showsDucking = track.kind == TrackKind::audio;
    rows.levelEnabled = !track.isMuted;
    rows.levelDisplay = percentText(track.volume);
    // With no transcription running the optional is empty and equals no id, so the row stays
    // hidden.
    rows.transcription = transcriptionRow(state, subtitleState(state).transcribingTrackID() == track.id);
    // A transcription running on any track blocks a new one here, not only one on this track.
    rows.generateEnabled = !track.clips.isEmpty() && !subtitleState(state).transcribingTrackID();
    rows.showsNoClipsNote = track.clips.isEmpty();
    rows.clips = QString::number(track.clips.size());
    rows.endsAt = endText(track);
    rows.arrange = arrangeRows(documentState(state).project(), track.id);
    return rows;
}

SubtitleTrackRows subtitleTrackRows(const AppState &state, const Track &track)
{
    // Empty data stands in for a track without subtitles, so the reads below need no check of
    // their own.
    const SubtitleData data = track.subtitles.value_or(SubtitleData {});
    SubtitleTrackRows rows;
    rows.bars = QString::number(track.subtitles ? data.bars.size() : 0);
    rows.words = QString::number(track.subtitles ? data.words.size() : 0);
    rows.endsAt = endText(track);
    rows.editable = !track.isLocked;
    rows.placement = track.subtitles ? data.placement : CaptionPlacement {};
    // Uses the placement assigned just above, so that line has to come first.
    rows.showsOffset = rows.placement.position == CaptionPosition::bottom;
    rows.offsetDisplay = percentText(rows.placement.verticalOffset);
    // Shown for a transcription of any track, unlike the media row, which compares the id with its
    // own track.
    rows.transcription = transcriptionRow(state, subtitleState(state).transcribingTrackID().has_value());
    rows.resplitEnabled = track.subtitles && !data.words.isEmpty();
    // Depends on the whole project, since the speech comes from other tracks than this one.
    rows.regenerateEnabled = !documentState(state).project().transcribableTracks().isEmpty();
    rows.sample
        = track.subtitles && !data.bars.isEmpty() ? data.bars.first().text : QStringLiteral("Your caption");
    rows.arrange = arrangeRows(documentState(state).project(), track.id);
    return rows;
}

TextTrackRows textTrackRows(const AppState &state, const Track &track)
{
    TextTrackRows rows;
    rows.texts = QString::number(track.clips.size());
    rows.endsAt = endText(track);
    rows.magneticEnabled = !track.isLocked;
    rows.magneticCaption = magneticCaption(track.kind, track.isMagnetic);
    rows.addEnabled = !track.isLocked;
    rows.arrange = arrangeRows(documentState(state).project(), track.id);
    return rows;
}

std::optional<QString> subtitleStyleSelection(const Track &track, const StyleStore &styles)
{
    // The track's own style comes before the store's default. Its id is not looked up in the
    // store, so the answer may name a style the store does not hold.
    if (track.subtitles && track.subtitles->styleID)
        return uuidText(*track.subtitles->styleID);
    if (styles.defaultStyleID())
        return uuidText(*styles.defaultStyleID());
    return std::nullopt;
}

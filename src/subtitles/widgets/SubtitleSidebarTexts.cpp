/*
 * Composes the sidebar's two messages from the arguments and the current subtitle state, keeping
 * nothing between calls.
 */
#include "SubtitleSidebarTexts.h"

#include "subtitles/SubtitleState.h"

QString subtitleSidebarHint(qsizetype bars, bool locked, const QString &trackName)
{
    // The name goes in last, so a "%1" inside it is not replaced.
    if (locked)
        return QStringLiteral("%1 bars · %2 is locked; unlock it to edit").arg(bars).arg(trackName);
    return QStringLiteral("%1 bars · click a time to seek · ⋯ to merge, split or delete").arg(bars);
}

QString subtitleEmptyMessage(const AppState &state)
{
    if (subtitleState(state).transcribingTrackID())
        return subtitleState(state).transcriptionStatus().value_or(QStringLiteral("Transcribing…"));
    return QStringLiteral("No subtitles yet.");
}

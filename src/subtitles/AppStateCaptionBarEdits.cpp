// The edits of a subtitles track's bars, look and place, each one named step through the shared
// live edit of the track's data. None changes the transcript words; re-splitting makes the bars
// from them again.

#include "editor/AppState.h"

#include "CaptionSegmenter.h"
#include "TranscriptionSettings.h"
#include "styles/StyleStore.h"

#include <algorithm>
#include <cmath>

// Only the shown text changes. The bar's own words and times stay, and an id that matches no bar
// leaves the data as it was.
void AppState::setCaptionText(const QUuid &barID, const QUuid &trackID, const QString &text, bool editing)
{
    updateSubtitles(trackID, QStringLiteral("Edit Subtitle"), editing, [&](SubtitleData &data) {
        for (CaptionBar &bar : data.bars) {
            if (bar.id == barID) {
                bar.text = text;
                return;
            }
        }
    });
}

// The bar is named by id rather than by index, because the change runs on a copy of the track's
// data that updateSubtitles makes, not on the list the caller saw.
void AppState::mergeCaption(const QUuid &barID, const QUuid &trackID)
{
    updateSubtitles(trackID, QStringLiteral("Merge Subtitles"), false,
                    [&barID](SubtitleData &data) { data.mergeWithNext(barID); });
}

void AppState::splitCaption(const QUuid &barID, const QUuid &trackID)
{
    updateSubtitles(trackID, QStringLiteral("Split Subtitle"), false,
                    [&barID](SubtitleData &data) { data.split(barID); });
}

void AppState::resplitSubtitles(const QUuid &trackID)
{
    const TranscriptionSettings &settings = transcription();
    // The longer of picture and sound is the limit: with 10 s of video and 12 s of audio, a bar
    // that would run to 12.6 s is cut at 12 s.
    const double limit = std::max(project().videoDuration(), project().audioDuration());
    updateSubtitles(trackID, QStringLiteral("Re-split Subtitles"), false, [&](SubtitleData &data) {
        // The whole list is replaced, so typed texts, merges and splits are lost and every bar
        // gets a new id; an id kept from before no longer finds a bar.
        data.bars = CaptionSegmenter::bars(data.words, settings.maxWordsPerBar(), settings.maxBarDuration(),
                                           settings.pauseThreshold(), limit);
    });
}

void AppState::setSubtitleStyle(const QUuid &trackID, const QUuid &styleID)
{
    const QList<CaptionStyle> &stored = styles().styles();
    const auto found = std::find_if(stored.cbegin(), stored.cend(),
                                    [&styleID](const CaptionStyle &s) { return s.id == styleID; });
    // This return comes before updateSubtitles, so an unknown style gives no locked message even
    // on a locked track.
    if (found == stored.cend())
        return;
    const CaptionStyle style = *found;
    // The track keeps the id and a full copy of the style. Both are set in one change so that they
    // can't name different styles.
    updateSubtitles(trackID, QStringLiteral("Subtitle Style"), false, [&style](SubtitleData &data) {
        data.styleID = style.id;
        data.style = style;
    });
}

void AppState::setSubtitlePlacement(const QUuid &trackID, const CaptionPlacement &placement, bool editing)
{
    // A typed "nan" would make the project unwritable.
    if (!std::isfinite(placement.verticalOffset))
        return;
    updateSubtitles(trackID, QStringLiteral("Subtitle Position"), editing,
                    [&placement](SubtitleData &data) { data.placement = placement; });
}

// The edits of a subtitles track's bars, look and place, each one named step through the shared
// live edit of the track's data. None changes the transcript words; re-splitting makes the bars
// from them again.

#include "CaptionCommands.h"

#include "CaptionSegmenter.h"
#include "SubtitleServices.h"
#include "TranscriptionSettings.h"
#include "editor/commands/CaptionBarEdits.h"
#include "editor/state/DocumentState.h"
#include "media/StyleStores.h"
#include "model/overlays/TextLengths.h"
#include "styles/StyleStore.h"

#include <algorithm>
#include <cmath>

// The bar's words and times are left alone, so the typed text lasts only until the bars are made
// again from the transcript.
Result<void> setCaptionText(AppState &state, const QUuid &barID, const QUuid &trackID, const QString &text,
                            bool editing)
{
    return updateSubtitles(state, trackID, QStringLiteral("Edit Subtitle"), editing, [&](SubtitleData &data) {
        for (CaptionBar &bar : data.bars) {
            if (bar.id == barID) {
                // The length limit is applied on every call, while typing as well as on the final
                // one, so the project never receives the unlimited text from here.
                bar.text = TextOverlay::limited(text, TextLengths::captionBar);
                return;
            }
        }
    });
}

Result<void> mergeCaption(AppState &state, const QUuid &barID, const QUuid &trackID)
{
    return updateSubtitles(state, trackID, QStringLiteral("Merge Subtitles"), false,
                           [&barID](SubtitleData &data) { data.mergeWithNext(barID); });
}

Result<void> splitCaption(AppState &state, const QUuid &barID, const QUuid &trackID)
{
    return updateSubtitles(state, trackID, QStringLiteral("Split Subtitle"), false,
                           [&barID](SubtitleData &data) { data.split(barID); });
}

Result<void> resplitSubtitles(AppState &state, const QUuid &trackID)
{
    const TranscriptionSettings &settings = transcription(state);
    // The bars may run to the end of the longer of picture and sound: 10 s of video with 12 s of
    // audio gives a limit of 12 s.
    const double limit = std::max(documentState(state).project().videoDuration(),
                                  documentState(state).project().audioDuration());
    return updateSubtitles(
        state, trackID, QStringLiteral("Re-split Subtitles"), false, [&](SubtitleData &data) {
            // The stored words are only read, so this can be repeated with other settings. Seven
            // words without pauses or sentence ends, at most three to a bar and within the longest
            // duration, give bars of 3, 3 and 1. The old list goes entirely, with its typed texts,
            // merges, splits and ids.
            data.bars = CaptionSegmenter::bars(data.words, settings.maxWordsPerBar(),
                                               settings.maxBarDuration(), settings.pauseThreshold(), limit);
        });
}

Result<void> setSubtitleStyle(AppState &state, const QUuid &trackID, const QUuid &styleID)
{
    const QList<CaptionStyle> &stored = captionStyles(state).styles();
    const auto found = std::find_if(stored.cbegin(), stored.cend(),
                                    [&styleID](const CaptionStyle &s) { return s.id == styleID; });
    // An unknown id returns success, so the caller can't tell it from an applied style by the
    // result. The track's lock isn't consulted in that case.
    if (found == stored.cend())
        return {};
    // The copy is taken before the edit starts, so the change doesn't read through an iterator
    // into the store's list.
    const CaptionStyle style = *found;
    return updateSubtitles(state, trackID, QStringLiteral("Subtitle Style"), false,
                           [&style](SubtitleData &data) {
                               // The id and the copied style go together; setting one alone would
                               // leave the track naming one style and carrying another.
                               data.styleID = style.id;
                               data.style = style;
                           });
}

// Infinity is turned away along with nan, and the result is still success with nothing changed.
Result<void> setSubtitlePlacement(AppState &state, const QUuid &trackID, const CaptionPlacement &placement,
                                  bool editing)
{
    // A typed "nan" would make the project unwritable.
    if (!std::isfinite(placement.verticalOffset))
        return {};
    // The placement is replaced whole, so a caller that changes one field must pass the others as
    // they were.
    return updateSubtitles(state, trackID, QStringLiteral("Subtitle Position"), editing,
                           [&placement](SubtitleData &data) { data.placement = placement; });
}

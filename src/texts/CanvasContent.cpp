// What is drawn over the picture: the texts under the playhead for the viewer's text overlay, and
// the one list of texts and caption bars that the caption overlay and still frames draw. Both run
// for every shown frame, so the caption bars of long tracks are found through an index.

#include "CanvasContent.h"

#include "TextUnits.h"
#include "editor/commands/CaptionBarEdits.h"
#include "editor/state/DocumentState.h"
#include "media/Preview.h"
#include "media/StyleStores.h"
#include "model/project/TimelineTolerances.h"

namespace {

// The state's lookup of caption bars, kept from one call to the next.
CaptionLookup &captionLookup(const AppState &state)
{
    return textUnits(state).captionLookup;
}

void appendTexts(QList<CanvasItem> &items, const Track &track, double time)
{
    for (const Clip &clip : track.clips) {
        if (clip.text && clip.covers(time))
            items.append(CanvasItem {clip.id, track.id, *clip.text});
    }
}

} // namespace

QList<CurrentText> currentTexts(const AppState &state)
{
    const double now = overlayMoment(preview(state).pictureTime());
    QList<CurrentText> texts;
    const QList<Track> &tracks = documentState(state).project().tracks;
    for (auto track = tracks.crbegin(); track != tracks.crend(); ++track) {
        if (track->kind != TrackKind::text || track->isHidden)
            continue;
        for (const Clip &clip : track->clips) {
            if (clip.text && clip.covers(now))
                texts.append(CurrentText {clip.id, track->id, *clip.text, track->isLocked});
        }
    }
    return texts;
}

QList<CanvasItem> canvasItems(const AppState &state, double frameTime)
{
    const double time = overlayMoment(frameTime);
    CaptionLookup &lookup = captionLookup(state);
    lookup.beginPass();
    QList<CanvasItem> items;
    const QList<Track> &tracks = documentState(state).project().tracks;
    for (auto track = tracks.crbegin(); track != tracks.crend(); ++track) {
        if (track->isHidden)
            continue;
        if (track->kind == TrackKind::text) {
            appendTexts(items, *track, time);
        } else if (track->kind == TrackKind::subtitles && track->subtitles) {
            const SubtitleData &data = *track->subtitles;
            if (const CaptionBar *bar = lookup.barAt(track->id, data.bars, time))
                items.append(
                    CanvasItem {bar->id, track->id,
                                CanvasItem::Caption {bar->text, style(state, *track), data.placement}});
        }
    }
    lookup.endPass();
    return items;
}

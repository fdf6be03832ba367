// What is drawn over the picture: the texts under the playhead for the viewer's text overlay, and
// the one list of texts and caption bars that the caption overlay and still frames draw. Both run
// for every shown frame, so the caption bars of long tracks are found through an index.

#include "editor/AppState.h"

#include "CaptionLookup.h"

namespace {

void appendTexts(QList<CanvasItem> &items, const Track &track, double time)
{
    for (const Clip &clip : track.clips) {
        if (clip.text && clip.covers(time))
            items.append(CanvasItem {clip.id, track.id, *clip.text});
    }
}

} // namespace

std::optional<Clip> AppState::selectedTextClip() const
{
    std::optional<Clip> clip = selectedClip();
    if (clip && clip->isText())
        return clip;
    return std::nullopt;
}

QList<CurrentText> AppState::currentTexts() const
{
    const double now = currentTime();
    QList<CurrentText> texts;
    const QList<Track> &tracks = project().tracks;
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

QList<CanvasItem> AppState::canvasItems(double time) const
{
    if (!m_captionLookup)
        m_captionLookup = std::make_shared<CaptionLookup>();
    CaptionLookup &lookup = *m_captionLookup;
    lookup.beginPass();
    QList<CanvasItem> items;
    const QList<Track> &tracks = project().tracks;
    for (auto track = tracks.crbegin(); track != tracks.crend(); ++track) {
        if (track->isHidden)
            continue;
        if (track->kind == TrackKind::text) {
            appendTexts(items, *track, time);
        } else if (track->kind == TrackKind::subtitles && track->subtitles) {
            const SubtitleData &data = *track->subtitles;
            if (const CaptionBar *bar = lookup.barAt(track->id, data.bars, time))
                items.append(CanvasItem {bar->id, track->id,
                                         CanvasItem::Caption {bar->text, style(*track), data.placement}});
        }
    }
    lookup.endPass();
    return items;
}

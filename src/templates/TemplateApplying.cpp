// Applying a template: picture slots, then sound slots, then texts, each stage seeing the project as
// the one before left it. Every clip goes through one Placing per stage, which places as
// Project::place does (so the model's rules and refusals hold here too) at a cost that stays flat
// as the tracks fill.

#include "Template.h"

#include "model/project/Placing.h"
#include "model/text/ColorText.h"
#include "model/text/TextTrimming.h"
#include "styles/StyleStore.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Segment = Template::Segment;
using TextItem = Template::TextItem;

// A slot or text shorter than this, or of a length that is not a number, becomes a clip this long.
constexpr double kShortestClip = 0.1;
// A track is free for an item when the model would put it this close to where it was asked for.
constexpr double kFreeTolerance = 0.001;

// Placing order: slots with a start by start (stable), then the rest as the template lists them.
QList<Segment> ordered(const QList<Segment> &segments)
{
    QList<Segment> placed;
    std::copy_if(segments.cbegin(), segments.cend(), std::back_inserter(placed),
                 [](const Segment &s) { return s.start.has_value(); });
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Segment &a, const Segment &b) { return *a.start < *b.start; });
    std::copy_if(segments.cbegin(), segments.cend(), std::back_inserter(placed),
                 [](const Segment &s) { return !s.start.has_value(); });
    return placed;
}

Clip placeholderFor(const Segment &segment)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = Clip::placeholderAssetID;
    clip.sourceEnd = std::max(kShortestClip, segment.duration);
    clip.placeholderName = segment.name;
    clip.placeholderNote = segment.notes;
    return clip;
}

bool isFree(Placing &placing, const Track &track, double length, double at)
{
    const std::optional<double> start = placing.freeStart(track, length, at);
    return start && std::abs(*start - at) < kFreeTolerance;
}

std::optional<QUuid> firstTrack(const Project &project, TrackKind kind)
{
    const auto found = std::find_if(project.tracks.cbegin(), project.tracks.cend(),
                                    [kind](const Track &t) { return t.kind == kind; });
    return found == project.tracks.cend() ? std::nullopt : std::optional<QUuid>(found->id);
}

void placeVideo(const QList<Segment> &segments, Project &project, Template::Summary &summary)
{
    const std::optional<QUuid> first = firstTrack(project, TrackKind::video);
    const QUuid trackID = first ? *first : project.addTrack(TrackKind::video);
    Placing placing(project);
    for (const Segment &segment : ordered(segments)) {
        const Track &track = *project.track(trackID);
        const double at = track.isMagnetic || !segment.start ? placing.end(track) : *segment.start;
        if (placing.place(placeholderFor(segment), trackID, at))
            ++summary.video;
    }
}

// One apply call's sound slots: the music track is the one that took the first music slot.
class AudioPlacing
{
public:
    AudioPlacing(Project &project, Template::Summary &summary)
        : m_project(project)
        , m_summary(summary)
        , m_placing(project)
    {
    }

    void place(const Segment &segment)
    {
        const std::optional<QString> name = Template::trackName(segment.name);
        const bool music = name && name->toLower() == u"music"_s;
        const Clip clip = placeholderFor(segment);
        const double at = segment.start.value_or(firstAudioEnd());
        const QUuid target = chooseTrack(name, music, clip.length(), at);
        if (!m_placing.place(clip, target, at))
            return;
        ++m_summary.audio;
        if (!m_musicTrack && music) {
            m_musicTrack = target;
            m_project.track(target)->ducks = m_project.audioTracks().size() > 1;
        }
    }

private:
    double firstAudioEnd()
    {
        const std::optional<QUuid> first = firstTrack(m_project, TrackKind::audio);
        return first ? m_placing.end(*m_project.track(*first)) : 0.0;
    }

    const Track *musicTrack() const { return m_musicTrack ? m_project.track(*m_musicTrack) : nullptr; }

    QUuid chooseTrack(const std::optional<QString> &name, bool music, double length, double at)
    {
        const QString wanted = name.value_or(QString());
        const Track *fallback = nullptr;
        for (const Track &track : std::as_const(m_project.tracks)) {
            if (track.kind != TrackKind::audio || !isFree(m_placing, track, length, at))
                continue;
            if (track.name.compare(wanted, Qt::CaseInsensitive) == 0 || (music && track.id == m_musicTrack))
                return track.id;
            fallback = &track;
        }
        if (const Track *bed = musicTrack(); bed && isFree(m_placing, *bed, length, at))
            return bed->id;
        return fallback ? fallback->id : addTrack(name, music);
    }

    // A new track before the music track, else before the first audio track, else at the end; a
    // music slot's track ducks, and the music ducks under any other.
    QUuid addTrack(const std::optional<QString> &name, bool music)
    {
        const std::optional<QUuid> before
            = musicTrack() ? m_musicTrack : firstTrack(m_project, TrackKind::audio);
        const QUuid added = m_project.addTrack(TrackKind::audio, name,
                                               before ? m_project.trackIndex(*before) : std::nullopt);
        m_project.track(added)->ducks = music;
        if (Track *bed = m_musicTrack ? m_project.track(*m_musicTrack) : nullptr)
            bed->ducks = true;
        return added;
    }

    Project &m_project;
    Template::Summary &m_summary;
    Placing m_placing;
    std::optional<QUuid> m_musicTrack;
};

// Text tracks take texts anywhere: a magnetic one is made free before the first text arrives.
void freeTextTracks(Project &project)
{
    for (qsizetype i = 0; i < project.tracks.size(); ++i) {
        const Track &track = project.tracks.at(i);
        if (track.kind == TrackKind::text && track.isMagnetic) {
            const QUuid id = track.id;
            project.setMagnetic(id, false);
        }
    }
}

QUuid textTrackFor(Project &project, Placing &placing, double length, double at)
{
    for (const Track &track : std::as_const(project.tracks)) {
        if (track.kind == TrackKind::text && isFree(placing, track, length, at))
            return track.id;
    }
    // A new text track is free: only a project's first video track starts magnetic.
    return project.addTrack(TrackKind::text);
}

Clip textClip(const TextItem &item, const CaptionStyle &look)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = Clip::textAssetID;
    clip.sourceEnd = std::max(kShortestClip, item.duration);
    clip.text
        = TextOverlay {TextOverlay::limited(item.text), look, std::clamp(item.x.value_or(0.5), -0.25, 1.25),
                       std::clamp(item.y.value_or(0.5), -0.25, 1.25)};
    return clip;
}

// A copy of the favourite the text names (else of the default look, the name noted once), with
// the text's own size (8 to 240), colour (when it reads as one) and capitals on top.
CaptionStyle lookOf(const TextItem &item, const StyleStore &styles, Template::Summary &summary)
{
    CaptionStyle look = styles.defaultStyle();
    if (item.style) {
        if (const std::optional<CaptionStyle> favorite = Template::favorite(*item.style, styles))
            look = *favorite;
        else if (!summary.unknownStyles.contains(*item.style))
            summary.unknownStyles.append(*item.style);
    }
    if (item.size && *item.size >= 8 && *item.size <= 240)
        look.fontSize = *item.size;
    if (item.color) {
        if (const Result<RGBAColor> color = ColorText::read(*item.color))
            look.textColor = *color;
    }
    if (item.uppercase)
        look.uppercase = *item.uppercase;
    return look;
}

void placeTexts(const QList<TextItem> &items, Project &project, const StyleStore &styles,
                Template::Summary &summary)
{
    freeTextTracks(project);
    QList<TextItem> byStart = items;
    std::stable_sort(byStart.begin(), byStart.end(),
                     [](const TextItem &a, const TextItem &b) { return a.start < b.start; });
    Placing placing(project);
    for (const TextItem &item : std::as_const(byStart)) {
        const Clip clip = textClip(item, lookOf(item, styles, summary));
        if (placing.place(clip, textTrackFor(project, placing, clip.length(), item.start), item.start))
            ++summary.texts;
    }
}

} // namespace

Template::Summary Template::apply(Project &project, const StyleStore &textStyles) const
{
    Summary summary;
    if (!video.isEmpty())
        placeVideo(video, project, summary);
    AudioPlacing sound(project, summary);
    for (const Segment &segment : ordered(audio))
        sound.place(segment);
    if (!texts.isEmpty())
        placeTexts(texts, project, textStyles, summary);
    return summary;
}

std::optional<QString> Template::trackName(const QString &segmentName)
{
    const qsizetype colon = segmentName.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString prefix = trimmedSpacesAndTabs(segmentName.left(colon));
    if (prefix.isEmpty() || prefix.size() >= 21)
        return std::nullopt;
    return prefix;
}

std::optional<CaptionStyle> Template::favorite(const QString &styleName, const StyleStore &store)
{
    const QString key = trimmedSpacesAndTabs(styleName).toLower();
    const QList<CaptionStyle> &styles = store.styles();
    const auto named = [&](auto matches) -> std::optional<CaptionStyle> {
        const auto found = std::find_if(styles.cbegin(), styles.cend(),
                                        [&](const CaptionStyle &s) { return matches(s.name.toLower()); });
        return found == styles.cend() ? std::nullopt : std::optional<CaptionStyle>(*found);
    };
    if (std::optional<CaptionStyle> exact = named([&](const QString &name) { return name == key; }))
        return exact;
    return named([&](const QString &name) { return name.startsWith(key); });
}

/*
 * Turns an open project back into a template, the reverse of importing one. The first video track
 * and the first audio track become segments, and the clips that carry text become text items.
 * Asset contents are not copied: a segment keeps just a name, times and a note. fromProject()
 * leaves notes and source unset, since nothing here fills them.
 */
#include "Template.h"

#include "model/text/ColorText.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Halves away from zero.
double toMilliseconds(double seconds)
{
    // Keeps three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
    return std::round(seconds * 1000) / 1000;
}

QString segmentName(const Project &project, const Clip &clip)
{
    if (clip.placeholderName)
        return *clip.placeholderName;
    // A clip whose asset is not in the project still gets a name, the plain "Clip".
    const auto asset = project.assets.constFind(clip.assetID);
    return asset == project.assets.cend() ? u"Clip"_s : asset->displayName;
}

// The first of the tracks only; a project without one gives no segments.
QList<Template::Segment> segmentsOf(const Project &project, const QList<Track> &tracks)
{
    QList<Template::Segment> segments;
    if (tracks.isEmpty())
        return segments;
    for (const Clip &clip : tracks.first().clips)
        segments.append({segmentName(project, clip), toMilliseconds(clip.timelineStart),
                         toMilliseconds(clip.sourceEnd - clip.sourceStart), clip.placeholderNote});
    return segments;
}

// The clip must carry a text, as it is read unchecked; textsOf() lets through just those that do.
Template::TextItem textItem(const Clip &clip)
{
    const TextOverlay &overlay = *clip.text;
    const CaptionStyle &style = overlay.style;
    // Uppercase is set to true or left unset, so toJson() writes no "uppercase" key for ordinary
    // text.
    return {overlay.text,
            toMilliseconds(clip.timelineStart),
            toMilliseconds(clip.sourceEnd - clip.sourceStart),
            style.name,
            toMilliseconds(overlay.x),
            toMilliseconds(overlay.y),
            std::round(style.fontSize),
            ColorText::hex(style.textColor),
            style.uppercase ? std::optional(true) : std::nullopt};
}

// Every text clip of every text track, earliest first; equal starts keep track order.
QList<Template::TextItem> textsOf(const Project &project)
{
    ClipList clips;
    for (const Track &track : project.textTracks()) {
        std::copy_if(track.clips.cbegin(), track.clips.cend(), std::back_inserter(clips),
                     [](const Clip &clip) { return clip.text.has_value(); });
    }
    // The clips arrive grouped by track, so they are sorted by start across tracks here.
    std::stable_sort(clips.begin(), clips.end(),
                     [](const Clip &a, const Clip &b) { return a.timelineStart < b.timelineStart; });
    QList<Template::TextItem> items;
    items.reserve(clips.size());
    for (const Clip &clip : clips)
        items.append(textItem(clip));
    return items;
}

} // namespace

Template Template::fromProject(const Project &project, const std::optional<QString> &name)
{
    Template result;
    result.name = name;
    result.video = segmentsOf(project, project.videoTracks());
    result.audio = segmentsOf(project, project.audioTracks());
    result.texts = textsOf(project);
    return result;
}

/*
 * Walks a project from tracks down to clips, texts and caption words, replacing each value outside
 * its range or length in place. One set of flags is passed down the whole walk and notes which
 * kinds of value changed, not where or how often. At the end the flags are turned into words for
 * the person.
 */
#include "model/project/ProjectRanges.h"

#include "model/overlays/TextLengths.h"
#include "model/overlays/TextLimits.h"
#include "model/project/Levels.h"

#include <algorithm>
#include <bitset>

namespace {

// The order ties three things together: the flag positions, the entries of kindNames and the order
// of the returned list. A new kind goes before kindCount and needs its name at the same place.
enum Kind { framing, clipLevels, trackLevels, textPlacement, textLengths, kindCount };

constexpr const char *kindNames[kindCount]
    = {"clip framing", "clip levels", "track levels and opacity", "text positions and sizes", "text lengths"};

using Changed = std::bitset<kindCount>;

// Sets `value` to `held`, noting `kind` when that changes it.
template<class T> void bring(T &value, T held, Kind kind, Changed &changed)
{
    if (value == held)
        return;
    value = std::move(held);
    changed.set(kind);
}

void cut(QString &words, qsizetype length, Changed &changed)
{
    if (words.size() <= length)
        return;
    words = TextOverlay::limited(std::move(words), length);
    changed.set(textLengths);
}

void cut(std::optional<QString> &words, qsizetype length, Changed &changed)
{
    if (words)
        cut(*words, length, changed);
}

// Clamps a copy, so that the old and new values can be compared to tell which kind changed; a cut
// text shows by its size.
void holdText(TextOverlay &text, Changed &changed)
{
    TextOverlay held = text;
    TextLimits::clamp(held);
    if (held.x != text.x || held.y != text.y || held.style.fontSize != text.style.fontSize)
        changed.set(textPlacement);
    if (held.text.size() != text.text.size())
        changed.set(textLengths);
    text = std::move(held);
}

void holdClip(Clip &clip, Changed &changed)
{
    ClipTransform framed = clip.transform;
    framed.clamp();
    bring(clip.transform, framed, framing, changed);
    bring(clip.volume, heldLevel(clip.volume), clipLevels, changed);
    if (clip.text)
        holdText(*clip.text, changed);
    cut(clip.placeholderName, TextLengths::name, changed);
    cut(clip.placeholderNote, TextLengths::brief, changed);
}

// Words are stored both in the flat list and inside the bars, so both copies are cut, to the same
// limit.
void holdCaptions(SubtitleData &subtitles, Changed &changed)
{
    for (CaptionWord &word : subtitles.words)
        cut(word.text, TextLengths::captionBar, changed);
    for (CaptionBar &bar : subtitles.bars) {
        cut(bar.text, TextLengths::captionBar, changed);
        for (CaptionWord &word : bar.words)
            cut(word.text, TextLengths::captionBar, changed);
    }
}

void holdTrack(Track &track, Changed &changed)
{
    cut(track.name, TextLengths::name, changed);
    bring(track.volume, heldLevel(track.volume, kMaxTrackVolume), trackLevels, changed);
    // An opacity of 1.4 becomes 1 and -0.2 becomes 0, either one noted under the same kind as the
    // track's volume.
    bring(track.opacity, std::clamp(track.opacity, 0.0, 1.0), trackLevels, changed);
    for (Clip &clip : track.clips)
        holdClip(clip, changed);
    if (track.subtitles)
        holdCaptions(*track.subtitles, changed);
}

} // namespace

namespace ProjectRanges {

QStringList hold(Project &project)
{
    // Two clips that are too loud and a track opacity of 1.4 yield two entries: "clip levels",
    // once, and "track levels and opacity".
    Changed changed;
    for (Track &track : project.tracks)
        holdTrack(track, changed);
    cut(project.brief, TextLengths::brief, changed);
    QStringList kinds;
    for (int kind = 0; kind < kindCount; ++kind) {
        if (changed.test(kind))
            kinds.append(QString::fromLatin1(kindNames[kind]));
    }
    return kinds;
}

} // namespace ProjectRanges

/*
 * Makes a project name out of a reel's title and lays a media asset on a project's timeline,
 * either as a dimmed reference video or as a soundtrack. Both placing methods follow the same
 * order: the asset goes into the project, a track is made or chosen, and one clip spanning the
 * whole source is placed there at time 0. They change only the project they are given.
 */
#include "ReelCloner.h"

#include "model/project/TimelineTolerances.h"
#include "model/text/Characters.h"
#include "model/text/TextTrimming.h"

#include <QRegularExpression>

#include <unicode/uchar.h>

using namespace Qt::StringLiterals;

namespace {

const QString fallbackName = u"Cloned Reel"_s;
constexpr qsizetype longestName = 40;
// A cut at a space must keep at least this many characters.
constexpr qsizetype shortestCut = 21;

// Pictographs drawn as emoji by default, both halves of a flag among them; keycap digits, joiners,
// variation selectors and symbols shown as text unless asked otherwise stay.
bool isPictograph(char32_t scalar)
{
    return u_hasBinaryProperty(UChar32(scalar), UCHAR_EMOJI)
        && u_hasBinaryProperty(UChar32(scalar), UCHAR_EMOJI_PRESENTATION);
}

// Walks whole code points rather than QChars, since many pictographs take two QChars and must be
// tested and dropped as one.
QString withoutHashesAndPictographs(const QString &text)
{
    QString kept;
    for (const char32_t scalar : text.toUcs4()) {
        if (scalar != U'#' && !isPictograph(scalar))
            kept.append(QString::fromUcs4(&scalar, 1));
    }
    return kept;
}

QString firstLine(const QString &text)
{
    static const QRegularExpression breaks(u"\r\n|[\n\r\v\f\u0085\u2028\u2029]"_s);
    // Empty parts are skipped, so "\n\nTrip" gives "Trip"; a first line of spaces alone still
    // counts and leads to the fallback name.
    const QStringList lines = text.split(breaks, Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.first();
}

// At most `longestName` characters, cut at the last space when enough stays before it.
QString shortened(const QString &name)
{
    if (Characters::count(name) <= longestName)
        return name;
    const QString head = Characters::first(name, longestName);
    const qsizetype space = head.lastIndexOf(u' ');
    // A last space at index 21 leaves 21 characters and is cut there; one at index 20 leaves too
    // few, so all 40 are kept, mid-word if need be.
    if (space >= 0 && Characters::count(head.left(space)) >= shortestCut)
        return head.left(space);
    return head;
}

Clip wholeClip(const MediaAsset &asset)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = asset.id;
    clip.sourceEnd = asset.kind == MediaKind::image ? kImageSourceLength : asset.duration;
    return clip;
}

} // namespace

QString ReelCloner::suggestedName(const std::optional<QString> &title)
{
    if (!title)
        return fallbackName;
    const QString line = trimmedSpacesAndTabs(firstLine(*title));
    // Dropping marks can bare new spaces at the ends, so this trims again, before the length is
    // counted: "# Trip" becomes " Trip", then "Trip".
    const QString name = shortened(withoutHashesAndPictographs(line).trimmed());
    return name.isEmpty() ? fallbackName : name;
}

void ReelCloner::addReference(const MediaAsset &asset, Project &project, bool muted)
{
    project.assets.insert(asset.id, asset);
    const QUuid trackID = project.addTrack(TrackKind::video, u"Reference"_s, 0);
    Track &track = *project.track(trackID);
    track.isMagnetic = false;
    track.opacity = 0.5;
    track.volume = 0.5;
    track.isMuted = muted;
    track.normalize();
    (void)project.place(wholeClip(asset), trackID, 0);
}

void ReelCloner::addSoundtrack(const MediaAsset &asset, Project &project)
{
    project.assets.insert(asset.id, asset);
    const QList<Track> audio = project.audioTracks();
    const QUuid trackID = audio.isEmpty() ? project.addTrack(TrackKind::audio) : audio.first().id;
    (void)project.place(wholeClip(asset), trackID, 0);
}

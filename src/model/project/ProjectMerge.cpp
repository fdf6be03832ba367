/*
 * Joins two edited copies of a project by comparing each, id by id, with its own base. Each copy
 * is first indexed into track headers, clips and their orders; headers are then merged, clips
 * after them, and the tracks are put together last. The order matters: clips are checked against
 * the surviving headers, and assembly needs both. A conflict does not stop the run but adds a line
 * to a shared list, so that one pass reports what it finds across the project.
 */
#include "model/project/ProjectMerge.h"

#include "model/project/TimelineTolerances.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// An absent value counts as a value here: when mine removed a clip that theirs left alone, the
// empty optional is mine's change and it stands.
enum class Side { mine, theirs, conflict };

// The side whose value stands, each side compared with its own base.
template<class T>
Side chosen(const std::optional<T> &mineBase, const std::optional<T> &mine,
            const std::optional<T> &theirsBase, const std::optional<T> &theirs)
{
    // Tested first, so a change made alike on both sides ends here and never reaches the conflict
    // below.
    if (theirs == theirsBase || mine == theirs)
        return Side::mine;
    if (mine == mineBase)
        return Side::theirs;
    return Side::conflict;
}

// A track without its clips: its name, kind, switches, levels and caption bars.
Track headerOf(Track track)
{
    track.clips.clear();
    return track;
}

// Where a clip lies and what it holds; on a magnetic track its start follows from the clips before
// it, so it is left out.
struct Placed
{
    QUuid track;
    Clip clip;

    bool operator==(const Placed &other) const = default;
};

// Holds each clip twice: `clips` is the form compared between sides, with magnetic starts blanked,
// and `wholeClips` is the form put into the result.
struct Indexed
{
    QHash<QUuid, Track> headers;
    QHash<QUuid, Placed> clips;
    QHash<QUuid, Clip> wholeClips;
    QList<QUuid> order;
    QHash<QUuid, QList<QUuid>> clipOrder;
};

Indexed indexed(const Project &project)
{
    Indexed index;
    for (const Track &track : project.tracks) {
        index.headers.insert(track.id, headerOf(track));
        index.order.append(track.id);
        QList<QUuid> &order = index.clipOrder[track.id];
        for (Clip clip : track.clips) {
            order.append(clip.id);
            index.wholeClips.insert(clip.id, clip);
            // A clip added at the front of a magnetic track shifts every later start; without
            // this, each shifted clip would read as edited.
            if (track.isMagnetic)
                clip.timelineStart = 0;
            index.clips.insert(clip.id, Placed {track.id, clip});
        }
    }
    return index;
}

template<class T> std::optional<T> at(const QHash<QUuid, T> &hash, const QUuid &id)
{
    const auto found = hash.constFind(id);
    return found == hash.constEnd() ? std::nullopt : std::optional<T>(*found);
}

// `order` without what `kept` lacks, then what `kept` holds beyond it, each right after the id
// before it in `other` that stays (or first). Linear: a track may hold tens of thousands of clips.
QList<QUuid> joinedOrder(const QList<QUuid> &order, const QList<QUuid> &other, const QSet<QUuid> &kept)
{
    QSet<QUuid> inOrder;
    for (const QUuid &id : order) {
        if (kept.contains(id))
            inOrder.insert(id);
    }
    // Each kept id of `other` is the one before at most one id that `order` lacks: chains.
    QHash<QUuid, QUuid> following;
    QUuid before;
    for (const QUuid &id : other) {
        if (!kept.contains(id))
            continue;
        // With `order` A, B and `other` A, X, Y, B, this records X after A and Y after X, and the
        // result is A, X, Y, B. A null id stands for the head of the list.
        if (!inOrder.contains(id))
            following.insert(before, id);
        before = id;
    }
    QList<QUuid> joined;
    // Follows the links from one id to the next, so a run of several new ids lands whole and in
    // its own order.
    const auto appendChain = [&](QUuid at) {
        for (auto next = following.constFind(at); next != following.constEnd();
             next = following.constFind(at)) {
            at = *next;
            joined.append(at);
        }
    };
    appendChain(QUuid());
    for (const QUuid &id : order) {
        if (inOrder.contains(id)) {
            joined.append(id);
            appendChain(id);
        }
    }
    return joined;
}

// The ids both lists hold, in the first one's order.
QList<QUuid> common(const QList<QUuid> &order, const QList<QUuid> &other)
{
    const QSet<QUuid> others(other.cbegin(), other.cend());
    QList<QUuid> shared;
    for (const QUuid &id : order) {
        if (others.contains(id))
            shared.append(id);
    }
    return shared;
}

// Mine's order when mine reordered what it started from, else theirs'.
QList<QUuid> joinedOrder(const QList<QUuid> &mineBase, const QList<QUuid> &mine, const QList<QUuid> &theirs,
                         const QSet<QUuid> &kept)
{
    // Only ids found in both lists are compared, so adding or removing is no reordering: from A,
    // B, C, mine's A, X, C leaves A, C on both sides, while C, A differs from A, C.
    const bool mineReordered = common(mine, mineBase) != common(mineBase, mine);
    return mineReordered ? joinedOrder(mine, theirs, kept) : joinedOrder(theirs, mine, kept);
}

// An id both sides removed is in neither hash and so stays removed. The ids come in no set order;
// joinedOrder() gives the tracks and clips theirs.
template<class T> QList<QUuid> idsOf(const QHash<QUuid, T> &a, const QHash<QUuid, T> &b)
{
    QSet<QUuid> ids;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        ids.insert(it.key());
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        ids.insert(it.key());
    return ids.values();
}

// Keeps a reference to the sides, so they must outlive it. Meant for one run(), since the merge
// steps add to the members and do not clear them.
class Merger
{
public:
    explicit Merger(const ProjectMerge::Sides &sides)
        : m_sides(sides)
        , mb(indexed(sides.mineBase))
        , m(indexed(sides.mine))
        , tb(indexed(sides.theirsBase))
        , t(indexed(sides.theirs))
    {
    }

    ProjectMerge run()
    {
        ProjectMerge merged;
        merged.project.aspect = pick(m_sides.mineBase.aspect, m_sides.mine.aspect, m_sides.theirsBase.aspect,
                                     m_sides.theirs.aspect, QStringLiteral("the canvas"));
        merged.project.brief = pick(m_sides.mineBase.brief, m_sides.mine.brief, m_sides.theirsBase.brief,
                                    m_sides.theirs.brief, QStringLiteral("the brief"));
        // Media skips pick(): both sides' assets go in without a look at the bases, so they never
        // raise a conflict.
        merged.project.assets = m_sides.theirs.assets;
        merged.project.assets.insert(m_sides.mine.assets);
        mergeHeaders();
        mergeClips();
        merged.project.tracks = assembled();
        // Taken after assembled(), which can still add conflicts about overlapping clips.
        merged.conflicts = m_conflicts;
        return merged;
    }

private:
    template<class T>
    T pick(const T &mineBase, const T &mine, const T &theirsBase, const T &theirs, const QString &what)
    {
        const Side side = chosen<T>(mineBase, mine, theirsBase, theirs);
        if (side == Side::conflict)
            m_conflicts.append(what);
        // On a conflict mine's value fills the place, so that the merge can go on.
        return side == Side::theirs ? theirs : mine;
    }

    // Mine's name comes first, and theirs' serves for a track only they hold.
    QString trackName(const QUuid &id) const
    {
        const std::optional<Track> track = at(m.headers, id) ? at(m.headers, id) : at(t.headers, id);
        return track && !track->name.isEmpty() ? track->name : QStringLiteral("a track");
    }

    void mergeHeaders()
    {
        for (const QUuid &id : idsOf(m.headers, t.headers)) {
            const std::optional<Track> header
                = pick(at(mb.headers, id), at(m.headers, id), at(tb.headers, id), at(t.headers, id),
                       QStringLiteral("the track ") + trackName(id));
            // An empty header means the side that stands removed the track, which mergeClips()
            // then finds missing.
            if (header)
                m_headers.insert(id, *header);
        }
    }

    void mergeClips()
    {
        for (const QUuid &id : idsOf(m.clips, t.clips)) {
            Side side = chosen(at(mb.clips, id), at(m.clips, id), at(tb.clips, id), at(t.clips, id));
            if (side == Side::conflict) {
                // The id came from one of the two hashes, so one of these lookups holds a value
                // even when a side removed the clip.
                const std::optional<Placed> either = at(m.clips, id) ? at(m.clips, id) : at(t.clips, id);
                m_conflicts.append(QStringLiteral("a clip on ") + trackName(either->track));
                side = Side::mine;
            }
            const Indexed &from = side == Side::theirs ? t : m;
            const std::optional<Placed> placed = at(from.clips, id);
            if (!placed)
                continue;
            // Happens when theirs removed a track that mine left alone except for adding a clip:
            // the header goes with theirs, the new clip stays with mine, and it has no track to
            // lie on.
            if (!m_headers.contains(placed->track)) {
                m_conflicts.append(QStringLiteral("a clip on the removed track ") + trackName(placed->track));
                continue;
            }
            // Taken from the whole clips, since the compared form has lost its start on a magnetic
            // track.
            m_clips.insert(id, from.wholeClips.value(id));
            m_clipTracks.insert(id, placed->track);
        }
    }

    QList<Track> assembled()
    {
        QSet<QUuid> keptTracks;
        for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it)
            keptTracks.insert(it.key());
        QHash<QUuid, QSet<QUuid>> clipsOn;
        // Groups clips by the track they ended up on, so that a clip moved by one side is not also
        // kept on its old track.
        for (auto it = m_clipTracks.cbegin(); it != m_clipTracks.cend(); ++it)
            clipsOn[it.value()].insert(it.key());
        QList<Track> tracks;
        for (const QUuid &id : joinedOrder(mb.order, m.order, t.order, keptTracks)) {
            Track track = m_headers.value(id);
            const QList<QUuid> order = joinedOrder(mb.clipOrder.value(id), m.clipOrder.value(id),
                                                   t.clipOrder.value(id), clipsOn.value(id));
            for (const QUuid &clip : order)
                track.clips.append(m_clips.value(clip));
            // Starts may come from both sides, so the track is packed or sorted again; the overlap
            // checks below rely on clips in time order.
            track.normalize();
            if (track.kind == TrackKind::text && !track.isMagnetic) {
                tracks += withOverlapsSpilled(std::move(track));
                continue;
            }
            checkOverlaps(track);
            tracks.append(track);
        }
        // Waits for the full list, so that a new name cannot repeat that of a track further down.
        nameSpilledTracks(tracks);
        return tracks;
    }

    // Two sides' texts that overlap on one text track both stay, each at its time: the editor's
    // own are placed first, then the others in time order, and a text that overlaps one placed
    // before it moves to a text track of its own just above. The tracks come top first.
    QList<Track> withOverlapsSpilled(Track track)
    {
        QList<Clip> ordered(track.clips.begin(), track.clips.end());
        std::stable_partition(ordered.begin(), ordered.end(),
                              [this](const Clip &clip) { return m.clips.contains(clip.id); });
        QMap<double, Clip> kept;
        Track spill = track;
        spill.id = QUuid::createUuid();
        m_spilled.insert(spill.id);
        spill.clips.clear();
        for (const Clip &clip : ordered) {
            if (fitsAmong(kept, clip))
                kept.insert(clip.timelineStart, clip);
            else
                spill.clips.append(clip);
        }
        if (spill.clips.isEmpty())
            return {track};
        track.clips.clear();
        for (const Clip &clip : std::as_const(kept))
            track.clips.append(clip);
        spill.normalize();
        // The spilled texts may overlap each other, so they go through the same steps. The first
        // clip placed always fits, so each round has fewer clips and the recursion ends.
        return withOverlapsSpilled(std::move(spill)) << track;
    }

    // A clip lasts as long as its source span: one starting at 2 with source 1 to 4 ends at 5.
    static double endOf(const Clip &clip) { return clip.timelineStart + clip.sourceEnd - clip.sourceStart; }

    // Whether `clip` overlaps none of `kept`, which holds clips by their starts, none overlapping.
    static bool fitsAmong(const QMap<double, Clip> &kept, const Clip &clip)
    {
        // Since the kept clips do not overlap, only the nearest on either side can collide, so two
        // looks are enough.
        const auto after = kept.lowerBound(clip.timelineStart);
        if (after != kept.cend() && after->timelineStart < endOf(clip) - kTimeTolerance)
            return false;
        return after == kept.cbegin() || endOf(*std::prev(after)) <= clip.timelineStart + kTimeTolerance;
    }

    // A spilled track takes the first free name of its kind ("Text 3").
    void nameSpilledTracks(QList<Track> &tracks) const
    {
        QSet<QString> names;
        for (const Track &track : tracks)
            names.insert(track.name);
        // A spilled track still carries the name of the track it was copied from until it is
        // renamed here.
        for (Track &track : tracks) {
            if (!m_spilled.contains(track.id))
                continue;
            int n = 1;
            do
                track.name = trackKindName(track.kind) + QLatin1Char(' ') + QString::number(n++);
            while (names.contains(track.name));
            names.insert(track.name);
        }
    }

    // Expects clips sorted by start, where comparing neighbours is enough. After an end at 5, a
    // start at 4.9996 still counts as touching, and one at 4.9 is an overlap. One conflict per
    // track is reported.
    void checkOverlaps(const Track &track)
    {
        if (track.isMagnetic)
            return;
        for (qsizetype i = 1; i < track.clips.size(); ++i) {
            const Clip &before = track.clips[i - 1];
            const double end = before.timelineStart + before.sourceEnd - before.sourceStart;
            if (track.clips[i].timelineStart < end - kTimeTolerance) {
                m_conflicts.append(QStringLiteral("clips overlapping on ") + track.name);
                return;
            }
        }
    }

    const ProjectMerge::Sides &m_sides;
    Indexed mb, m, tb, t;
    QHash<QUuid, Track> m_headers;
    QHash<QUuid, Clip> m_clips;
    QHash<QUuid, QUuid> m_clipTracks;
    QStringList m_conflicts;
    // Ids given to spilled tracks, including those that stayed empty and were dropped;
    // nameSpilledTracks() looks up only tracks in the list.
    QSet<QUuid> m_spilled;
};

} // namespace

ProjectMerge ProjectMerge::of(const Sides &sides)
{
    return Merger(sides).run();
}

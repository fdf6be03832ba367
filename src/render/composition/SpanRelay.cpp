/*
 * Swaps the segments of one stretch of a composition track and leaves those on either side where
 * they are. The clip lists give the stretch in seconds, which is then matched to a run of whole
 * segments: a gap at either edge is taken whole, and a piece running across an edge refuses the
 * swap. The run must hold exactly the old pieces before the new ones are built, with fresh gaps
 * between them, in a list aside. The track itself changes in one last step, so a refusal leaves it
 * as it was.
 */
#include "render/composition/SpanRelay.h"

namespace {

using av::CompositionSegment;
using av::MediaTime;

// A gap has no source, and its range is stored as start and duration, hence the subtraction.
CompositionSegment gap(const MediaTime &start, const MediaTime &end)
{
    return CompositionSegment {nullptr, -1, {}, {start, end - start}};
}

// Where the stretch from `from` begins among the segments: at the gap it lies in, or at the gap
// that ends there, whole; none when a piece runs across it.
std::optional<qsizetype> firstOf(const av::CompositionTrack &track, const MediaTime &from)
{
    const av::CompositionSegments &segments = track.segments();
    qsizetype first = track.indexAt(from);
    if (first < segments.size() && !segments.at(first).isEmpty() && segments.at(first).target.start != from)
        return std::nullopt;
    // Taking the gap before `from` whole keeps two gaps from ending up side by side. With a gap
    // from 0 to 4 and `from` at 4, a new piece at 6 gets one gap from 0 to 6, not 0 to 4 and 4 to
    // 6.
    if (first > 0 && first < segments.size() && segments.at(first - 1).isEmpty())
        --first;
    return first;
}

// Where the stretch up to `to` ends among the segments, and the time it ends at: at the first
// piece from `to` on, the gap before it taken whole; the track's end, with no time, when no piece
// follows. None when a piece runs across `to`.
std::optional<std::pair<qsizetype, std::optional<MediaTime>>> lastOf(const av::CompositionTrack &track,
                                                                     std::optional<double> to)
{
    const av::CompositionSegments &segments = track.segments();
    if (!to)
        return std::pair {segments.size(), std::optional<MediaTime>()};
    const MediaTime at = MediaTime::compositionTime(*to);
    const qsizetype last = track.indexAt(at);
    if (last == segments.size())
        return std::pair {last, std::optional<MediaTime>()};
    const CompositionSegment &segment = segments.at(last);
    // For a gap from 5 to 8 and `to` at 6, the stretch ends at 8, where the segment after the gap
    // starts.
    if (segment.isEmpty())
        return std::pair {last + 1, std::optional<MediaTime>(segment.target.end())};
    if (segment.target.start != at)
        return std::nullopt;
    return std::pair {last, std::optional<MediaTime>(at)};
}

// Whether the segments from `first` up to `last` hold the pieces `insertions` lay, and gaps.
bool holdsExactly(const av::CompositionTrack &track, qsizetype first, qsizetype last,
                  const QList<av::TimeRangeInsertion> &insertions)
{
    qsizetype segment = first;
    for (const av::TimeRangeInsertion &insertion : insertions) {
        // An insertion that yields no segment is passed over here as in `relay`, so it neither has
        // to be found on the track nor gets laid.
        const std::optional<CompositionSegment> piece = av::segmentOf(insertion, track.type());
        if (!piece)
            continue;
        while (segment < last && track.segments().at(segment).isEmpty())
            ++segment;
        if (segment == last || track.segments().at(segment) != *piece)
            return false;
        ++segment;
    }
    while (segment < last && track.segments().at(segment).isEmpty())
        ++segment;
    // A piece that no insertion accounts for stops the skipping of gaps short of `last`, which
    // makes this false.
    return segment == last;
}

} // namespace

namespace SpanRelay {

std::optional<Stretch> stretchBetween(const Track &was, const Track &now)
{
    const ClipList::Difference differing = ClipList::difference(was.clips, now.clips);
    std::optional<double> from;
    for (const ClipList *clips : {&was.clips, &now.clips}) {
        // A version with nothing between head and tail has no changed clip to give a start. With
        // head 2 and tail 1, three old clips and four new ones, only the new version's third clip
        // sets `from`.
        if (clips->size() - differing.tail > differing.head) {
            const double start = clips->at(differing.head).timelineStart;
            from = from ? std::min(*from, start) : start;
        }
    }
    if (!from)
        return std::nullopt;
    Stretch stretch {differing.head, differing.tail, *from, std::nullopt};
    if (differing.tail > 0)
        stretch.to = now.clips.at(now.clips.size() - differing.tail).timelineStart;
    return stretch;
}

bool relay(av::CompositionTrack &track, const QList<av::TimeRangeInsertion> &was,
           const QList<av::TimeRangeInsertion> &now, const Stretch &stretch)
{
    // Clips out of time order can put the first unchanged clip's start before the changed one's,
    // which leaves no stretch to replace.
    if (!track.laidInOrder() || (stretch.to && *stretch.to < stretch.from))
        return false;
    const std::optional<qsizetype> first = firstOf(track, MediaTime::compositionTime(stretch.from));
    const auto last = lastOf(track, stretch.to);
    if (!first || !last || last->first < *first || !holdsExactly(track, *first, last->first, was))
        return false;
    // New pieces may start from the beginning of the first segment replaced, or from the track's
    // end when the stretch lies past it.
    MediaTime cursor
        = *first < track.segments().size() ? track.segments().at(*first).target.start : track.end();
    QList<CompositionSegment> laid;
    for (const av::TimeRangeInsertion &insertion : now) {
        const std::optional<CompositionSegment> piece = av::segmentOf(insertion, track.type());
        if (!piece)
            continue;
        if (piece->target.start < cursor)
            return false;
        if (cursor < piece->target.start)
            laid.append(gap(cursor, piece->target.start));
        laid.append(*piece);
        cursor = piece->target.end();
    }
    const std::optional<MediaTime> &stop = last->second;
    if (stop && *stop < cursor)
        return false;
    // Fills up to the segment that follows, so that it keeps its time: with the last new piece
    // ending at 6 and `stop` at 10, a gap from 6 to 10 is added. Without a `stop` nothing follows,
    // and the track ends with its last new piece.
    if (stop && cursor < *stop)
        laid.append(gap(cursor, *stop));
    track.replace(*first, last->first, laid);
    return true;
}

bool laysLastBefore(const av::CompositionTrack &track, double time,
                    const std::optional<av::TimeRangeInsertion> &insertion)
{
    const av::CompositionSegments &segments = track.segments();
    const std::optional<qsizetype> first = firstOf(track, MediaTime::compositionTime(time));
    if (!first)
        return false;
    qsizetype before = *first;
    while (before > 0 && segments.at(before - 1).isEmpty())
        --before;
    // Only gaps, or nothing, lie before the stretch, which is right only if no piece was expected.
    if (before == 0)
        return !insertion;
    const std::optional<CompositionSegment> piece
        = insertion ? av::segmentOf(*insertion, track.type()) : std::nullopt;
    return piece && segments.at(before - 1) == *piece;
}

// Gaps from `time` on are skipped, and the first piece met must equal the expected one in full,
// not just start at the same time.
bool laysFirstFrom(const av::CompositionTrack &track, double time,
                   const std::optional<av::TimeRangeInsertion> &insertion)
{
    const av::CompositionSegments &segments = track.segments();
    qsizetype from = track.indexAt(MediaTime::compositionTime(time));
    while (from < segments.size() && segments.at(from).isEmpty())
        ++from;
    if (from == segments.size())
        return !insertion;
    const std::optional<CompositionSegment> piece
        = insertion ? av::segmentOf(*insertion, track.type()) : std::nullopt;
    return piece && segments.at(from) == *piece;
}

} // namespace SpanRelay

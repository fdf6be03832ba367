/*
 * Gathers the problems of a loaded build as text lines, without stopping at the first. findings()
 * runs the key, length, tiling and track checks in turn, all appending to one list. describe()
 * logs that list as warnings and then the load line, whose valid flag is 1 only when the list is
 * empty. describe() does not consult logging() itself.
 */
#include "CompositionValidator.h"

#include <QSet>

Q_LOGGING_CATEGORY(lcPlayer, "vistrel.player")

namespace CompositionValidator {

namespace {

QString range(const char *format, const av::MediaTimeRange &range)
{
    return QString::asprintf(format, range.start.seconds(), range.end().seconds());
}

void checkKeys(const av::VideoComposition &video, QStringList &found)
{
    if (!(video.renderSize.width() > 0 && video.renderSize.height() > 0))
        found << QStringLiteral("Composition invalid: key renderSize");
    if (!(video.frameDuration.value() > 0 && video.frameDuration.timescale() > 0))
        found << QStringLiteral("Composition invalid: key frameDuration");
}

// Instructions must follow one another without gap or overlap from 0 to the composition's end.
void checkTiling(const av::VideoComposition &video, const av::MediaTime &end, QStringList &found)
{
    // The furthest end covered so far, which is where the next instruction has to start.
    av::MediaTime reached(0, av::MediaTime::defaultTimescale);
    for (const av::CompositorInstruction &instruction : video.instructions) {
        const av::MediaTimeRange &span = instruction.timeRange();
        // An empty instruction gets this one finding and is skipped, so it neither moves the
        // reached time nor is reported again as a gap.
        if (span.duration <= av::MediaTime(0, 1)) {
            found << range("Composition invalid: empty time range %.3f-%.3f", span);
            continue;
        }
        // With an end of 10 s, spans 0-4 and 5-10 report the second, as 5 is not 4; a span running
        // past 10 is reported too.
        if (span.start != reached || end < span.end())
            found << range("Composition invalid: instruction time range %.3f-%.3f", span);
        // Taking the maximum keeps a short overlapping span from moving the mark back: after 0-6
        // and 2-4 it stays at 6, so a span starting at 6 is not blamed for the overlap.
        reached = std::max(reached, span.end());
    }
    // A shortfall at the end has no instruction of its own, so the last one is named; last() needs
    // a list that is not empty.
    if (reached < end && !video.instructions.isEmpty())
        found << range("Composition invalid: instruction time range %.3f-%.3f",
                       video.instructions.last().timeRange());
}

void checkTracks(const PlayerItem &item, QStringList &found)
{
    // The ids are collected first, so each layer costs one lookup. A missing track is reported
    // again for every layer that uses it.
    QSet<int32_t> known;
    for (const av::CompositionTrack &track : item.composition.tracks())
        known.insert(track.trackID());
    for (const av::CompositorInstruction &instruction : item.videoComposition.instructions) {
        for (const av::CompositorInstruction::Layer &layer : instruction.layers()) {
            if (!known.contains(layer.trackID))
                found << QString::asprintf("Composition invalid: track %d in instruction %.3f-%.3f",
                                           layer.trackID, instruction.timeRange().start.seconds(),
                                           instruction.timeRange().end().seconds());
        }
    }
}

} // namespace

bool logging()
{
    static const bool on = qEnvironmentVariableIsSet("VISTREL_DEBUG_COMPOSITOR");
    return on;
}

QStringList findings(const PlayerItem &item, double duration)
{
    QStringList found;
    checkKeys(item.videoComposition, found);
    const av::MediaTime end = av::MediaTime::compositionTime(duration);
    if (end <= av::MediaTime(0, 1))
        found << QString::asprintf("Composition invalid: empty time range %.3f-%.3f", 0.0, duration);
    checkTiling(item.videoComposition, end, found);
    checkTracks(item, found);
    return found;
}

QString loadLine(const PlayerItem &item, double duration, bool valid)
{
    QStringList tracks;
    for (const av::CompositionTrack &track : item.composition.tracks())
        tracks << QStringLiteral("%1:%2x%3")
                      .arg(track.trackID())
                      .arg(track.type() == av::TrackType::video ? QStringLiteral("vide")
                                                                : QStringLiteral("soun"))
                      .arg(track.segments().size());
    // The cast truncates the duration, so 9.9 s is logged as 9.
    return QString::asprintf("Player load: %d s, %d instructions, composition %s, valid=%d", int(duration),
                             int(item.videoComposition.instructions.size()),
                             qUtf8Printable(tracks.join(u' ')), valid ? 1 : 0);
}

void describe(const PlayerItem &item, double duration)
{
    const QStringList found = findings(item, duration);
    for (const QString &line : found)
        qCWarning(lcPlayer).noquote() << line;
    qCInfo(lcPlayer).noquote() << loadLine(item, duration, found.isEmpty());
}

} // namespace CompositionValidator

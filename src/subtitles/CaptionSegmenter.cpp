/*
 * Makes bars in two passes. The first walks the words once and groups them, each bar taking its
 * start from its first word and its end from its last; the second adjusts only the ends, which
 * needs the following bar's start and so can't run until grouping is complete.
 */
#include "CaptionSegmenter.h"

#include <QStringList>

namespace CaptionSegmenter {

namespace {

// Only the very last character counts, so a full stop followed by a closing quote doesn't end a
// sentence.
bool endsSentence(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar last = text.back();
    return last == QLatin1Char('.') || last == QLatin1Char('!') || last == QLatin1Char('?');
}

CaptionBar barOf(const QList<CaptionWord> &words)
{
    QStringList texts;
    for (const CaptionWord &word : words)
        texts << word.text;
    return CaptionBar {QUuid::createUuid(), words.first().start, words.last().end,
                       texts.join(QLatin1Char(' ')), words};
}

// Needs a non-empty group. The length test includes the candidate word: with a longest duration of
// 5, a group starting at 10.0 closes before a word ending at 15.2.
bool closesBefore(const QList<CaptionWord> &current, const CaptionWord &word, int maxWords,
                  double maxDuration, double pauseThreshold)
{
    const CaptionWord &previous = current.last();
    const bool full = maxWords < 1 || current.size() >= maxWords;
    const bool paused = word.start - previous.end > pauseThreshold;
    const bool tooLong = word.end - current.first().start > maxDuration;
    return full || paused || tooLong || endsSentence(previous.text);
}

QList<CaptionBar> grouped(const QList<CaptionWord> &words, int maxWords, double maxDuration,
                          double pauseThreshold)
{
    QList<CaptionBar> result;
    QList<CaptionWord> current;
    for (const CaptionWord &word : words) {
        if (!current.isEmpty() && closesBefore(current, word, maxWords, maxDuration, pauseThreshold)) {
            result << barOf(current);
            current.clear();
        }
        current << word;
    }
    if (!current.isEmpty())
        result << barOf(current);
    return result;
}

// Starts never move, so each bar sees the next bar's start as grouping made it.
double timedEnd(const CaptionBar &bar, const CaptionBar *next, std::optional<double> limit)
{
    const double start = bar.start;
    const double ownEnd = bar.end;
    // A bar from 2.0 to 2.3 is stretched to 2.8.
    double end = ownEnd <= start + kMinimumOnScreen ? start + kMinimumOnScreen : ownEnd;
    // The gap is measured from the spoken end, not the stretched one. The next bar beats the
    // minimum: if it starts at 2.6, the bar above ends at 2.6.
    if (next && (next->start - ownEnd < kClosedGap || next->start < end))
        end = next->start;
    if (limit) {
        // With a limit of 10, a bar starting at 9.5 is cut at 10, while one starting at 9.95 may
        // last until 10.05. The cut only ever shortens a bar.
        const double cut = start + kMinimumAtLimit >= *limit ? start + kMinimumAtLimit : *limit;
        if (cut < end)
            end = cut;
    }
    return end;
}

} // namespace

QList<CaptionBar> bars(const QList<CaptionWord> &words, int maxWords, double maxDuration,
                       double pauseThreshold, std::optional<double> limit)
{
    QList<CaptionBar> result = grouped(words, maxWords, maxDuration, pauseThreshold);
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i].end = timedEnd(result[i], i + 1 < result.size() ? &result[i + 1] : nullptr, limit);
    return result;
}

} // namespace CaptionSegmenter

/*
 * Builds a timed transcript without any audio: laidOut() places the words of kText one after
 * another, and words() multiplies their times by a single factor, which keeps order and
 * proportions.
 */
#include "MockTranscript.h"

#include <QStringList>

#include <algorithm>

namespace MockTranscript {

const QString kText
    = QStringLiteral("Welcome to Vistrel. Subtitles come from the audio on any track. You can edit "
                     "every bar, pick a style, and export with them burned in.");

namespace {

QList<CaptionWord> laidOut()
{
    QList<CaptionWord> words;
    double t = 0.3;
    for (const QString &piece : kText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Longer words last longer: "Welcome" has 7 characters, so it runs from 0.3 to 0.8 s and
        // the next word starts at 0.85.
        const double end = t + 0.04 * static_cast<double>(piece.size()) + 0.22;
        words << CaptionWord {piece, t, end};
        t = end + (piece.endsWith(QLatin1Char('.')) ? 0.5 : 0.05);
    }
    return words;
}

} // namespace

QList<CaptionWord> words(double duration)
{
    QList<CaptionWord> result = laidOut();
    // Without the 0.5 s guard, a duration under 0.2 would make the scale negative.
    const double scale = duration <= 0.5 ? 1.0 : std::min(1.0, (duration - 0.2) / (result.last().end + 0.3));
    for (CaptionWord &word : result) {
        word.start *= scale;
        word.end *= scale;
    }
    return result;
}

} // namespace MockTranscript

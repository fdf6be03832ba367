/*
 * Joins fixed words with timecodes, asking for hundredths except in the sentence.
 */
#include "RangeTexts.h"

#include "model/text/TimeFormat.h"

QString rangeSentence(const QString &name, double duration, double length)
{
    return name + QStringLiteral(" is ") + TimeFormat::timecode(duration)
        + QStringLiteral(" long; this piece plays ") + TimeFormat::timecode(length)
        + QStringLiteral(" of it. Slide the window to choose which part.");
}

QString playsLine(double start, double length)
{
    // The end is summed before it is cut: 1.239 s plus 1.009 s shows 2.24, where adding cut values
    // would give 2.23.
    return QStringLiteral("Plays ") + TimeFormat::timecode(start, true) + QStringLiteral(" – ")
        + TimeFormat::timecode(start + length, true);
}

QString frameCaption(const QString &label, double time)
{
    return label + QStringLiteral(" · ") + TimeFormat::timecode(time, true);
}

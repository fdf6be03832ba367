#pragma once

// The range sheet's words: the sentence about the file and the piece, the "Plays" line and the
// frame tiles' captions. Times are cut, never rounded; a negative time reads as 0.

#include <QString>

// "<name> is m:ss long; this piece plays m:ss of it. Slide the window to choose which part."
QString rangeSentence(const QString &name, double duration, double length);
// "Plays m:ss.hh – m:ss.hh", from `start` to the piece's end.
QString playsLine(double start, double length);
// "<label> · m:ss.hh" of the time as asked for, before any clamping to the file.
QString frameCaption(const QString &label, double time);

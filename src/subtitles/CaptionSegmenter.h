#pragma once

// The one maker of caption bars from timed words: subtitle generation calls it on fresh words and
// re-splitting on a track's stored words. A pure function; every bar gets a new id.
//
// Grouping closes a bar before a word when the bar is full, the speaker paused longer than the
// threshold, the bar would span longer than the longest duration, or the previous word ended a
// sentence. Timing then keeps each bar at least 0.8 s on screen, runs it on to the next bar across
// a gap under 0.5 s, never lets it overlap the next one and cuts it at the limit, keeping 0.1 s for
// a bar that starts at or just before the limit. Words are taken in the order given; words out of
// order are used as they are.

#include "model/overlays/CaptionBar.h"

#include <QList>

#include <optional>

namespace CaptionSegmenter {

inline constexpr double kMinimumOnScreen = 0.8;
inline constexpr double kClosedGap = 0.5;
inline constexpr double kMinimumAtLimit = 0.1;

// `maxWords` of 0 or less gives one bar per word. Without a limit no bar is cut.
QList<CaptionBar> bars(const QList<CaptionWord> &words, int maxWords, double maxDuration,
                       double pauseThreshold, std::optional<double> limit);

} // namespace CaptionSegmenter

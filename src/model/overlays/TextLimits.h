#pragma once

// The limits every text edit keeps on a stored text: its centre may lie up to a quarter of the
// canvas beyond any edge, its font size stays within 8...240 points and its words within
// TextOverlay::maxLength. Numbers that are not finite have no place in a project (its file could
// not be written) and are refused, not clamped.

#include "model/overlays/TextOverlay.h"

#include <QString>

#include <optional>

namespace TextLimits {

inline constexpr double kMinCentre = -0.25;
inline constexpr double kMaxCentre = 1.25;
inline constexpr double kMinFontSize = 8;
inline constexpr double kMaxFontSize = 240;

// Every number of the text and its style is finite.
bool isFinite(const TextOverlay &overlay);

// x, then y, then the font size, each brought within its range; the words cut to their length.
void clamp(TextOverlay &overlay);

// The command line's refusal of words too long for a text, naming the option; nothing when they fit.
std::optional<QString> lengthRefusal(const QString &option, const QString &words);

} // namespace TextLimits

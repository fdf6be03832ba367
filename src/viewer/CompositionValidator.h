#pragma once

// Checks of a loaded build, logged when VISTREL_DEBUG_COMPOSITOR is set (any value, empty too):
// our own stand-in for the media framework's validation of a video composition. Every finding is
// logged and checking goes on, so that every problem shows:
//   "Composition invalid: key %s"                              render size or frame duration not positive
//   "Composition invalid: empty time range %.3f-%.3f"           a composition or instruction of no length
//   "Composition invalid: instruction time range %.3f-%.3f"     instructions that do not tile the composition
//   "Composition invalid: track %d in instruction %.3f-%.3f"    a layer of a track the composition lacks
// then one line on the build: "Player load: %d s, %d instructions, composition %s, valid=%d", the
// tracks written as id, ":", "vide" or "soun", "x" and their segment count, joined by spaces.
//
// Threads: any; it only reads its arguments.

#include "PlayerItem.h"

#include <QLoggingCategory>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcPlayer)

namespace CompositionValidator {

// Whether the checks are on; read once per process.
bool logging();
// The findings, in the order above, as the lines logged; empty for a sound build.
QStringList findings(const PlayerItem &item, double duration);
// The "Player load:" line.
QString loadLine(const PlayerItem &item, double duration, bool valid);
// Logs the findings and the load line.
void describe(const PlayerItem &item, double duration);

} // namespace CompositionValidator

#pragma once

// The writers' race: one editor (the built program, in a fresh home), a workspace project built
// through the command line, then two clients sending edits, saves, copies and project switches side by
// side while an outsider rewrites the project's file (valid, half-written and mended, a newer
// version's, the same project reformatted) or moves its folder away, and the editor ended by
// SIGTERM or SIGKILL. One invariant is checked:
// every text the editor confirmed is in a file that holds the project afterwards (its
// project.json, a version the editor kept aside, the recovery copy). Under SIGKILL nothing can run
// at the end, so there only the texts confirmed before a later save or switch that the editor
// confirmed are held to it. An outsider that read the file before the editor's save and wrote after
// it takes the editor's texts away itself: those are not held to it either.
//
// Threads: main thread, on its event loop; each race starts and ends its own editor.

#include "WritersPlan.h"

#include <QString>
#include <QStringList>

namespace Writers {

struct Outcome
{
    // The markers the editor confirmed, and those the invariant holds it to (not those an outsider's
    // write took out of a file that held them).
    int confirmed = 0;
    int held = 0;
    // Confirmed markers an outsider's write took out of the file it replaced.
    int overwritten = 0;
    // Held markers found in no file.
    QStringList lost;
    // Why the race could not be run at all (the editor did not start, say); empty when it ran.
    QString broken;
};

// With `executable`, that `vistrel` races instead of the built one: an older build, to see a fault
// the race finds there. With `keepFailed`, a race that lost a marker or could not run leaves its
// home there, with "race.log" beside it: each request sent and answered and each outside write,
// at its millisecond of the race, and what the editor printed.
Outcome race(const Plan &plan, const QString &executable = {}, const QString &keepFailed = {});

} // namespace Writers

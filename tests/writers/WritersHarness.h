#pragma once

// The writers' race: one editor (the built program, in a fresh home), a workspace project built
// through the command line, then two clients sending edits, saves, copies and project switches side by
// side while an outsider rewrites the project's file (valid, half-written and mended, a newer
// version's, the same project reformatted) or moves its folder away, and the editor ended by
// SIGTERM or SIGKILL. In some seeds a second editor, under a profile of its own in the same home,
// has the same project open: its own client adds texts and saves in step with client 0, or a
// person types over a text in its window's words field (app/widgets/TypingSwitch.h) and closes
// the window or leaves the run of typing open. Both editors end by the same signal at once.
//
// Three things are checked. Every text an editor confirmed is in a file that holds the project
// afterwards (its project.json, a version an editor kept aside, a recovery copy). Under SIGKILL
// nothing can run at the end, so there only the texts confirmed before a later save, switch or
// closed window of the same editor are held to it. An outsider that read the file before a save
// and wrote after it takes those texts away itself: they are not held to it either. At the end,
// before the signal, every text an editor confirmed is in its view (`timeline`) while that view
// is of the race's project, unless such an outsider's write took it. And an editor sent SIGTERM
// ends with status 0, or by SIGTERM itself.
//
// Threads: main thread, on its event loop; each race starts and ends its own editors.

#include "WritersPlan.h"

#include <QString>
#include <QStringList>

namespace Writers {

struct Outcome
{
    // The markers the editors confirmed, and those the invariant holds them to (not those an
    // outsider's write took out of a file that held them).
    int confirmed = 0;
    int held = 0;
    // Confirmed markers an outsider's write took out of the file it replaced.
    int overwritten = 0;
    // Held markers found in no file.
    QStringList lost;
    // Confirmed markers missing from the view of the editor that made them.
    QStringList unseen;
    // How an editor ended after SIGTERM when that was not its orderly stop.
    QStringList badEnds;
    // Why the race could not be run at all (the editor did not start, say); empty when it ran.
    QString broken;

    bool failed() const
    {
        return !broken.isEmpty() || !lost.isEmpty() || !unseen.isEmpty() || !badEnds.isEmpty();
    }
    // What failed, in a line each.
    QString faults() const;
};

// With `executable`, that `vistrel` races instead of the built one: an older build, to see a fault
// the race finds there. With `keepFailed`, a race that failed leaves its home there, with
// "race.log" beside it: each request sent and answered and each outside write, at its
// millisecond of the race, and what the editors printed.
Outcome race(const Plan &plan, const QString &executable = {}, const QString &keepFailed = {});

} // namespace Writers

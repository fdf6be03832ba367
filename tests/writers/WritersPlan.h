#pragma once

// What one seed of the writers' race does (WritersHarness.h): the edits that build its project
// through the command line, then two clients' lines of requests run side by side, the writes an
// outsider makes to the project's file meanwhile, what a second editor on the same project does,
// and how the editors end. Every text a client adds or a person types carries words no other
// request uses, its marker, so that the check can look for it in whatever files hold the project
// afterwards.
//
// Threads: any; a plain function of the seed.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Writers {

struct Request
{
    // A copy is a Save As to a .vsl beside the workspace, which holds the project for no check.
    enum class Kind { edit, marker, save, switchProject, copy };

    Kind kind = Kind::edit;
    QStringList arguments;
    // A marker request's words.
    QString marker;
};

struct OutsideWrite
{
    // A rename moves the project's folder away under the editor, once.
    enum class Kind { valid, invalid, newerVersion, sameAgain, rename };

    Kind kind = Kind::valid;
    // After the race began.
    int delayMs = 0;
    // A valid or newer write adds a text of these words.
    QString marker;
};

// A second editor with the same workspace project open, under a profile of its own: its own
// client adds texts and saves, or a person types into a text's words field in its window.
struct SecondEditor
{
    enum class Kind { none, client, person };

    Kind kind = Kind::none;
    // The client's requests, the n-th sent with client 0's n-th and the next pair after both
    // answers: a save beside a save, a text beside anything else.
    QList<Request> requests;
    // The person selects the text the race put there for them after this long and types these
    // words over its own, as the typing switch does (app/widgets/TypingSwitch.h).
    int typedAtMs = 0;
    QString typed;
    // Then closes the window, rather than leaving the run of typing open to the end.
    bool closesWindow = false;
};

struct Plan
{
    uint64_t seed = 0;
    // Run one after another before the race; undo and redo among them.
    QList<QStringList> build;
    QList<Request> clients[2];
    QList<OutsideWrite> outside;
    SecondEditor second;
    // The editors end by SIGKILL rather than SIGTERM.
    bool killed = false;

    // One line per part, for a failing seed's report.
    QString describe() const;
};

Plan planFor(uint64_t seed);

} // namespace Writers

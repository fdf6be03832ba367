#pragma once

#include "editor/state/StatePointer.h"
// The VISTREL_DEBUG_CLONE_CANCEL switch: "link|seconds|report path". It starts cloning the link,
// cancels it after the given seconds and writes what the reel cloner said before, at once after
// and 2.5 s after the cancel into the report file, with the time all of it took.
//
// The editor state's reel cloner is read, started and cancelled through the seams below.
//
// Threads: main thread. Failure: a value of any other form does nothing at all; a report that
// cannot be written is ignored.

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class AppState;

namespace CloneCancelCheck {

struct Request
{
    QString link;
    double seconds = 0;
    QString reportPath;
};

// What the report reads of the cloner.
struct ClonerStatus
{
    QString stage;
    bool running = false;
    std::optional<QString> error;
    QStringList log;
};

// The value split at "|" with empty pieces dropped: exactly three pieces whose second is a whole
// decimal number, finite and not negative; none otherwise.
std::optional<Request> parse(const QString &value);

// The report's lines.
QString beforeLine(const ClonerStatus &status);
QString atOnceLine(const ClonerStatus &status);
QString laterLine(const ClonerStatus &status);
QString elapsedLine(double seconds);

// The editor state's cloner: its stage by name, whether a clone runs, its error and log.
ClonerStatus clonerStatus(AppState &state);
void startClone(AppState &state, const QString &link);
void cancelClone(AppState &state);

// Steps 2.1 to 2.10 of the check: clone, wait, cancel, wait, report.
QCoro::Task<> run(StatePointer state, Request request);

} // namespace CloneCancelCheck

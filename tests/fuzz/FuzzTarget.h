#pragma once

// The fuzz targets: one per reader of outside input, each feeding arbitrary bytes to the same entry
// point the program uses and checking what that reader promises. A reader returns a value or an
// error sentence, never crashes, and a value it accepts writes back and reads again to the same
// value where the format has a writer.
//
// Every target is a plain function here, called by two mains: FuzzerMain.cpp, one libFuzzer
// executable per target in a build configured with VISTREL_FUZZ (scripts/fuzz), and the replay
// suite, which runs each target's checked-in corpus (corpus/<name>/) in the normal test run.
//
// Threads: the main thread, with a QGuiApplication alive on the offscreen platform. Failure: a
// broken promise comes back as a sentence; crashes, sanitizer reports, hangs and memory growth are
// the fuzzer's to catch.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct FuzzTarget
{
    // The name of the target, its corpus folder and its dictionary (dictionaries/<name>.dict).
    const char *name;
    // The promise `input` broke, or nothing.
    std::optional<QString> (*check)(const QByteArray &input);
    // Ends what the target keeps running between inputs (an editor state's worker threads), or
    // null. It runs before the process's globals go: a worker still drawing when libFuzzer calls
    // exit() would otherwise read Qt's fonts after their destruction.
    void (*finish)() = nullptr;
};

// Every target, in the order they were written.
const QList<FuzzTarget> &fuzzTargets();
const FuzzTarget *findFuzzTarget(const QString &name);

// Replaces the file at `path` with `input` in place, for the targets whose reader reads a file.
// Nothing is synced to disk: the reader sees the same bytes, and a run takes thousands of inputs a
// second instead of the hundred syncs a shared disk allows.
bool putInput(const QString &path, const QByteArray &input);

namespace fuzz {

std::optional<QString> requestLine(const QByteArray &input);
std::optional<QString> projectDocument(const QByteArray &input);
std::optional<QString> templateFile(const QByteArray &input);
std::optional<QString> styleFile(const QByteArray &input);
std::optional<QString> workspaceMarker(const QByteArray &input);
std::optional<QString> analysisReply(const QByteArray &input);
std::optional<QString> transcriptionSettings(const QByteArray &input);
std::optional<QString> accountToken(const QByteArray &input);
std::optional<QString> accountCache(const QByteArray &input);
std::optional<QString> transcriptionReply(const QByteArray &input);
std::optional<QString> downloadOutput(const QByteArray &input);
std::optional<QString> projectReload(const QByteArray &input);
void finishProjectReload();
std::optional<QString> transcriptCache(const QByteArray &input);
std::optional<QString> serverConnections(const QByteArray &input);

} // namespace fuzz

#pragma once

// The reel downloader: the first steps of cloning a reel, done with two programs the user installs,
// yt-dlp and ffmpeg, run as child processes. A link becomes a file in the clone's cache folder
// (download), the file a copy this program can play (ensurePlayable), a small copy for the video
// analysis (proxy) and the reel's sound as an M4A file (extractAudio).
//
// Invariants: the downloader keeps no state between calls. Every child runs as the leader of a
// session of its own (so also of its process group), 10 steps nicer than this program and with its
// session's scheduling group lowered as much where the kernel groups by session (the conversions
// use every core, and the main thread must keep its turn), with the null device as standard input,
// and both its output streams are read while it runs. A file the downloader moves or deletes lies
// inside the folder it was given or next to the file it was handed; a path a tool prints is trusted
// only inside that folder.
//
// Threads: the operations are coroutines that resume on the thread that awaits them, which must
// run an event loop (the children report through it); blocking work runs on other threads:
// probing media on the probe pool, encoding sound on the sound pool, the login shell of `locate`
// on Qt's global pool. The log callback may be called from any of these threads.
//
// Cancellation: each operation that runs a child takes the clone's std::stop_token. A stop request
// interrupts the running child's process group at once and kills the group 1.5 s later if the child
// is still there; the operation then ends with `cancelledError()`, which callers do not show.
// Those two steps need the event loop. The end of the children's owner does not: each operation
// also takes the owner's `ChildGroups`, whose end kills every group listed there at once, so that
// no child outlives an editor that quits (its loop never turns again) or a cloner destroyed.
// Failure: every other error is an `Error` carrying the sentence the clone shows.

#include "model/Result.h"
#include "model/json/JSONValue.h"

#include <QCoroTask>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace ReelDownloader {

// Takes one line for the clone's log; callable from any thread.
using Log = std::function<void(const QString &line)>;

Error cancelledError();
bool isCancelled(const Error &error);

// Tools: ToolSearch.cpp.

// The folders searched for a tool, in order: the five usual places of hand-installed tools, then
// /usr/bin. Worked out once; `replaceSearchDirectories` swaps them (an empty list restores them).
QStringList searchDirectories();
void replaceSearchDirectories(const QStringList &folders);
// The first executable file named `name` in the search folders, else what the user's login shell
// finds. Blocks up to a few seconds while the shell runs.
std::optional<QString> locate(const QString &name);
// How long `locate` waits for the login shell before killing its group; a zero duration restores
// the usual five seconds.
void replaceShellPatience(std::chrono::milliseconds patience);
// `locate` on the thread pool, for callers on a thread with an event loop.
QCoro::Task<std::optional<QString>> locateInBackground(QString name);

// Children: ChildProcess.cpp.

// The process groups of the children that the runs of one owner started and that have not been
// reaped yet; copies share one list. A group leaves the list as its leader is reaped, on the
// thread that runs the child, so a listed number is still that child's group there.
// Threads: `end` on the thread that runs the children.
class ChildGroups
{
public:
    ChildGroups();

    // Kills every listed group now, without an event loop; a run with this list afterwards starts
    // nothing and gives `cancelledError()`.
    void end() const;
    bool ended() const;

    // For `run`: lists the group of a child that has just started, or kills it when the list has
    // ended; `unlist` takes it off once it is reaped.
    void list(qint64 group) const;
    void unlist(qint64 group) const;

private:
    struct Groups;
    std::shared_ptr<Groups> m_groups;
};

struct Output
{
    int status = 0; // the exit code, or the signal's number for a child that crashed
    QByteArray standardOutput;
    QByteArray standardError;
};

// Runs `program` with `arguments`, at a lower priority and with the search folders put in front of
// PATH, and gives back its status and whole output once it has exited. The child's group is in
// `children` while it runs. A launch failure gives Qt's sentence; a stop request or the end of
// `children` gives `cancelledError()`, also when the child had already exited. A non-zero status is
// no error. A run abandoned while its child runs (its task destroyed) kills the child's group.
QCoro::Task<Result<Output>> run(QString program, QStringList arguments, ChildGroups children,
                                std::stop_token stop);

// The download: ReelDownload.cpp.

struct Download
{
    QString file;
    std::optional<QString> title;
    std::optional<QString> uploader;
    std::optional<double> duration; // seconds
    JSONValue info = JSONValue::Object {};
};

// An http or https link with a dotted host, white space around it allowed.
bool looksLikeURL(const QString &text);
// Fetches `link` with yt-dlp into `folder` (made and emptied first, a link in its place replaced
// by a folder); `cookiesBrowser` names the browser whose cookies yt-dlp reads, "" for none.
QCoro::Task<Result<Download>> download(QString link, QString folder, QString cookiesBrowser, Log log,
                                       ChildGroups children, std::stop_token stop);
// Removes `folder` with everything in it, as far as it can. A link, in its place or inside it, is
// removed itself and never followed to what it points at.
void removeFolder(const QString &folder);
// What a finished yt-dlp run into `folder` gives: its printed information, the file it names
// when that lies directly in `folder` (else the first other file there), and the title, uploader
// and duration it states; the duration stays absent when none is usable. A failed run gives
// yt-dlp's last ERROR line, with the cookies hint when it sounds like a login and none was used.
Result<Download> downloaded(const Output &output, const QString &folder, const QString &cookiesBrowser);

// The copies: PlayableCopy.cpp and ReelSound.cpp.

// The four-character code of the first video track's codec; absent for a file without one.
QCoro::Task<std::optional<QString>> videoCodec(QString file);
// The file's length in seconds when it is finite and above 0.
QCoro::Task<std::optional<double>> length(QString file);
// `file` itself when this program plays its video (or it has none), else the file converted to
// H.264 and AAC by ffmpeg, named as `file` with the extension "mp4"; the input is then deleted.
QCoro::Task<Result<QString>> ensurePlayable(QString file, Log log, ChildGroups children,
                                            std::stop_token stop);
// A copy at most `maxHeight` lines high, "<base>-analysis.mp4" beside `file`; `file` itself when
// ffmpeg is missing or fails, or the clone is stopped.
QCoro::Task<QString> proxy(QString file, int maxHeight, Log log, ChildGroups children, std::stop_token stop);
// The sound of `source` as AAC in an M4A file at `destination`, replacing what is there.
QCoro::Task<Result<void>> extractAudio(QString source, QString destination);

} // namespace ReelDownloader

// The real editor as a child with a fresh home: its command socket answers the `cli` client, the
// client starts an editor when none runs, and the variables that keep the socket closed.
#include "fixtures/EditorProcess.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program's catalogue as the help index lists it.
const QByteArray programIndex
    = "Commands (run `cli help <command>` for options):\n"
      "  status             The open project: name, path, duration, playhead, selection, and every track "
      "with "
      "its clip count\n"
      "  timeline           Every track with every clip (ref, id, start/end, source in/out, text and "
      "position) "
      "or every subtitle bar\n"
      "  media              The media files the project uses (name, path, kind, duration, size, uses)\n"
      "  probe              Inspect a media file on disk before using it: kind, duration, size, frame rate, "
      "whether it has sound, HDR\n"
      "  favorites          The saved looks: text favorites (for text-add / text-set) and caption styles "
      "(for "
      "captions-style), with font, size and colors\n"
      "  guide              The editing guide: how tracks, clips, text and captions behave, how refs and "
      "times "
      "are written, and a working method\n"
      "  workspace          Show the workspace folder, or set one up at a path (projects/, settings/, "
      "cache/, "
      "the generated guide, a starter CLAUDE.md, the permission rule) and switch to it\n"
      "  media-folders      The workspace's media folders: files in them are used in place; files imported "
      "from anywhere else are copied into the project's media/ folder\n"
      "  projects           The projects in the workspace, newest first: name, folder, length, last saved\n"
      "  project-new        Start a project\n"
      "  project-open       Open a project: a name from `projects`, or the path of a project.json or .vsl "
      "file\n"
      "  project-save       Save now\n"
      "  ratio              Show or change the canvas: 9:16 (default), 16:9, 1:1 or 4:5\n"
      "  template           The open project's structure as a template: the first video and audio tracks' "
      "clips as named segments with times, every text with its look\n"
      "  template-import    Start a project from a template file (JSON: video and audio segments, texts; see "
      "the guide), or with --here add it to the open project\n"
      "  reel-clone         Clone a reel: fetch it with yt-dlp, have the AI decompose it and draft a "
      "template, and start a project of placeholders and texts from it\n"
      "  track-add          Add a track\n"
      "  track-set          Change a track: name, magnetic, locked, hidden (video/text/subtitles), opacity "
      "(video, 0-1), muted, solo, volume (0-1.5) and ducks (audio)\n"
      "  track-remove       Delete a track and everything on it\n"
      "  media-import       Register media files with the project without placing them (clip-add can then "
      "use them by name)\n"
      "  clip-add           Put a piece of a media file on a video or audio track\n"
      "  placeholder-add    Add a named stand-in (a black plate on video, silence on audio) for footage that "
      "does not exist yet\n"
      "  clip-replace       Swap what is behind a clip or placeholder, keeping its spot and length: a file "
      "(from its start) with --asset or --path, or another clip from the timeline with --with (that clip "
      "leaves its old spot and brings its own in/out, level and placement)\n"
      "  clip-slip          Slide which part of the file a clip plays, keeping its spot and length on the "
      "timeline (a slip)\n"
      "  clip-split         Cut a clip in two at a timeline time\n"
      "  clip-trim          Move a clip's edges\n"
      "  clip-move          Move a clip to a time, optionally onto another track of the same kind\n"
      "  clip-remove        Delete a clip\n"
      "  clip-set           Adjust a clip: level (0-1.5), picture scale (1 = fit), offset (fractions of the "
      "canvas, +y down), crop (fractions per side, max 0.45), or a placeholder's name\n"
      "  clip-duplicate     Copy a clip right after itself (a subtitle bar too, with an s-ref)\n"
      "  text-add           Put on-screen text over the picture for a stretch of time, wearing a favorite "
      "look (or the default) with optional overrides\n"
      "  text-set           Change a text clip's words, look or position\n"
      "  transcript         The words spoken on a video or audio track with start/end times (through the "
      "Quenlo account)\n"
      "  captions-generate  Transcribe a track and add a subtitles track of caption bars (or refill an "
      "existing one)\n"
      "  captions           The caption bars of a subtitles track (ref, id, start, end, text), optionally "
      "with word timings\n"
      "  caption-edit       Fix a caption bar: set its text and/or times, merge it with the next, split it "
      "in two, or remove it\n"
      "  captions-style     Give a subtitles track a saved caption style (see favorites) and/or a position "
      "on the canvas\n"
      "  frame              The picture at a time, with text and captions drawn on, written as a PNG (--out, "
      "default in the cache)\n"
      "  contact-sheet      One PNG of many frames, each labeled with its time (--out, default in the "
      "cache): "
      "the fastest way to see a whole edit\n"
      "  seek               Move the app's playhead so the user sees that moment (optionally start playing)\n"
      "  select             Select a clip or subtitle bar in the app (its sidebar opens), or clear the "
      "selection with \"none\"\n"
      "  app-show           Bring the Vistrel window to the front\n"
      "  undo               Undo the last change (yours or the user's)\n"
      "  redo               Redo the last undone change\n"
      "  export             Render the piece to an .mp4 with text and captions burned in\n";

// One running editor serves both calls. The bare client prints the catalogue on standard output
// and exits with 0; a command the catalogue lacks exits with 1 and puts its message on standard
// error.
TEST(EditorSocket, answersTheClient)
{
    EditorProcess editor;
    ASSERT_TRUE(editor.start());
    // The client starts an editor by itself when it finds none, as the next test shows, so calling
    // it before this socket is there could bring in a second process and test the wrong one.
    ASSERT_TRUE(editor.waitForSocket(60000));

    const EditorProcess::Outcome index = editor.runClient({});
    EXPECT_EQ(index.exitCode, 0) << index.standardError.toStdString();
    EXPECT_EQ(index.standardOutput, programIndex);
    // An option and its value follow the unknown name, yet the message expected below names the
    // command alone.
    const EditorProcess::Outcome unknown
        = editor.runClient({QStringLiteral("nope"), QStringLiteral("--at"), QStringLiteral("2")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.standardError, QByteArray("Unknown command nope. Run `cli help` for the list.\n"));
    // A refused command must leave the editor up.
    EXPECT_TRUE(editor.running());
}

TEST(EditorSocket, theClientStartsAnEditorWhenNoneRuns)
{
    // Never started: the object only lends its fresh home and its socket path, so the editor that
    // answers has to come from the client.
    EditorProcess home;
    // The whole catalogue from this single call shows that the client also waits for the editor it
    // started and passes the answer on.
    const EditorProcess::Outcome outcome = home.runClient({});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_EQ(outcome.standardOutput, programIndex);
    // The client launched this editor, so there is no started child to finish here; it is found
    // and ended by its socket path.
    EXPECT_TRUE(endEditorAt(home.socketPath()));
}

// The names of the files made in `folder` while `work` runs.
QStringList filesMadeDuring(const QString &folder, const std::function<void()> &work)
{
    // Non-blocking, because the loop below reads until the queue is empty: read() then returns -1
    // and ends the loop, where a blocking descriptor would wait for ever. Close-on-exec keeps the
    // descriptor out of the programs that `work` launches.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The folder has to exist by now, and the watch must be in place before `work` runs. It covers
    // direct entries of the folder only, and a file renamed into it is not reported, since that is
    // a move and not a creation.
    inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE);
    // The kernel queues the events meanwhile, so a file that is made and deleted again during the
    // work is still listed.
    work();
    QStringList names;
    // The bytes are read in place as inotify_event records, so the buffer needs that type's
    // alignment. It must also have room for at least one record with the longest file name, or
    // read() fails.
    alignas(inotify_event) char events[16384];
    for (ssize_t size; (size = read(watch, events, sizeof events)) > 0;) {
        // One read can return several records of different lengths, so the inner loop steps
        // through the bytes received and not through the whole buffer.
        for (char *at = events; at < events + size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            // The name is the bare entry without its folder, and it ends at the first null byte;
            // the padding after it is ignored.
            names.append(QString::fromUtf8(event->name));
            // `len` counts the name with its padding, not the header. For "cli.sock" the name and
            // its null take 9 bytes, padded to 16; with the 16-byte header, the next record starts
            // 32 bytes on.
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    return names;
}

// A run standing alone beside the editor of its profile (a plain second launch would hand over
// to it instead) ends by itself once its event loop runs, well after start-up would have opened a
// socket. The editor's socket is none of its business: it makes, removes or replaces no socket
// file, says nothing about one, and the editor answers at the same file throughout.
TEST(EditorSocket, aRunStandingAloneLeavesTheEditorsSocketAlone)
{
    EditorProcess first;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForSocket(60000));
    const QByteArray socketFile = QFile::encodeName(first.socketPath());
    // The state before the second run, to compare with afterwards. lstat looks at the entry itself
    // and would not follow a link put in its place.
    struct stat listening {};
    ASSERT_EQ(lstat(socketFile.constData(), &listening), 0);

    // A plain QProcess, because this run must share the home of `first`, and a second
    // EditorProcess would bring its own. The extra variable is set for this run only.
    QProcess alone;
    alone.setProcessEnvironment(
        first.environment({{QStringLiteral("VISTREL_AUTOEXPORT"), first.path(QStringLiteral("out.mp4"))}}));
    // The whole run, from launch to exit, lies inside the watch. A failed ASSERT in the lambda
    // leaves just the lambda, so the events are still read and the checks below still run.
    const QStringList made = filesMadeDuring(first.supportFolder(), [&] {
        alone.start(QStringLiteral(VISTREL_EXECUTABLE), {});
        ASSERT_TRUE(alone.waitForFinished(120000));
    });
    // Read after the process has ended, so that the log also holds what was written while
    // quitting.
    const QByteArray logged = alone.readAllStandardError();
    EXPECT_EQ(alone.exitCode(), 2) << logged.toStdString();
    EXPECT_FALSE(logged.contains("socket")) << logged.toStdString();
    // Three checks complement each other: no creation was seen, the path still exists with the
    // same inode, so it was not replaced, and the client still gets its answer there.
    EXPECT_FALSE(made.contains(QStringLiteral("cli.sock")));
    struct stat after {};
    ASSERT_EQ(lstat(socketFile.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, listening.st_ino);
    EXPECT_EQ(first.runClient({}).standardOutput, programIndex);
    EXPECT_TRUE(first.running());
}

// Each run exports nothing and ends by itself once its event loop runs, well after start-up would
// have opened the socket; a file watch sees the socket even when quitting removed it again.
TEST(EditorSocket, opensNoSocketUnderNoCliOrATestRunner)
{
    // The row without a name is the control: it expects a socket, which proves that the watch can
    // see one. Without it, the other rows would pass even if the watch saw nothing at all.
    const struct
    {
        const char *name;
        const char *value;
        bool opened;
    } cases[] = {
        {nullptr, nullptr, true},
        {"VISTREL_NO_CLI", "", false},
        {"XCTestConfigurationFilePath", "", false},
        {"XCTestSessionIdentifier", "x", false},
    };
    for (const auto &c : cases) {
        // A new object for each row, so that a variable set for one case does not reach the next.
        EditorProcess editor;
        editor.setVariable(QStringLiteral("VISTREL_AUTOEXPORT"), editor.path(QStringLiteral("out.mp4")));
        if (c.name)
            editor.setVariable(QString::fromLatin1(c.name), QString::fromLatin1(c.value));
        // Used only to tell the rows apart in failure messages.
        const char *name = c.name ? c.name : "no variable";
        EditorProcess::Outcome outcome;
        // The editor is started inside the watch, not before it, or its socket could appear
        // unseen. `outcome` is declared outside because the lambda fills it for the checks below.
        const QStringList made = filesMadeDuring(editor.supportFolder(), [&] {
            ASSERT_TRUE(editor.start());
            outcome = editor.finish(120000);
        });
        // Checked on its own so that a run that hit the time limit is not mistaken for one that
        // ended with a wrong exit code.
        EXPECT_TRUE(outcome.finished) << name;
        EXPECT_EQ(outcome.exitCode, 2) << name << ": " << outcome.standardError.toStdString();
        EXPECT_EQ(made.contains(QStringLiteral("cli.sock")), c.opened) << name;
        // In the control row this and the line above show together that the socket was made and
        // then removed; in the others it was never there.
        EXPECT_FALSE(QFileInfo::exists(editor.socketPath())) << name << ": the socket goes at quit";
    }
}

} // namespace

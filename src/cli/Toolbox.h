#pragma once

// The tool catalogue: the editor-side vocabulary of the command line. One table of tools in a fixed
// order drives everything the command line knows about them: dispatching a call by name, assigning
// positional values to parameter names, the help index, each tool's help text and the guide's
// commands section. The program's catalogue concatenates the eight families (ToolFamilies.h) over
// one editor state; tests and benchmarks build one from a list of their own.
//
// Invariants: the table never changes after construction; names are unique, lower case, with
// underscores. A call names a tool in any letter case, with hyphens or underscores.
//
// Threads: main thread, where the editor state lives. A tool that waits suspends only its own
// call: other calls run meanwhile and see the state as the earlier ones left it.
//
// Failure: dispatch never fails by itself. An unknown name, too many positional values or a tool's
// Error become a result with isError set and the sentence as its text. The catalogue must outlive
// the calls it starts.
//
// Beside the table, the vocabulary every tool reads its arguments in, as static functions: times,
// references to tracks, clips, caption bars and media, colours, fonts and saved looks, and the
// capture of an editor command's refusal. They read the editor state (main thread) at the moment
// of the call, change nothing, and refuse with the one sentence the assistant sees, which quotes
// its text as given and points to the way out.

#include "Tool.h"
#include "model/CaptionStyle.h"
#include "model/MediaAsset.h"
#include "model/RGBAColor.h"
#include "model/Track.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class AppState;

class Toolbox
{
public:
    // The program's catalogue over the editor state, which must outlive it.
    explicit Toolbox(AppState &state);
    // A catalogue of the given tools, in the given order.
    explicit Toolbox(QList<Tool> tools);

    const QList<Tool> &tools() const { return m_tools; }

    // The first tool whose name equals `name` with "-" read as "_" and lower-cased; none else.
    const Tool *find(const QString &name) const;

    // Runs the named tool with `arguments` (an object whose "_" array holds positional values)
    // and the working folder.
    QCoro::Task<ToolResult> call(QString name, JSONValue arguments, std::optional<QUrl> cwd) const;

    // One line per tool: two spaces, the dashed name padded or cut to 18 characters, a space and
    // the description's first sentence. No trailing newline.
    QString helpIndex() const;
    // The help text of every tool in catalogue order, separated by blank lines: the commands
    // section of the workspace guide.
    QString commandsHelp() const;

    // The first line "<dashed-name>: <description>", then one line per parameter.
    static QString help(const Tool &tool);

    // Times (ToolTimes.cpp): seconds as a number, or a text "4.5", "4.5s", "1:30", "1:02:03",
    // "start", "end" (the end of the video and audio tracks) or "playhead"/"now". No bounds: the
    // tools check their own ranges.

    // parseTime() of the value under `name`; nothing when it is absent or null.
    static Result<std::optional<double>> time(const AppState &state, const ToolArgs &args,
                                              const QString &name);
    static Result<double> parseTime(const AppState &state, const JSONValue &value, const QString &key);

    // References (ToolReferences.cpp): "v2" (the second video track from the top; a, s and t
    // count audio, subtitles and text tracks), "v1:3" (its third clip), "s1:12" (a caption bar), a
    // track's name, or a prefix of four or more characters of an identifier. Tracks, clips and
    // bars refuse a prefix that fits several, and media files answer it as not found; among looks
    // the first one wins.
    static constexpr qsizetype shortestIDPrefix = 4;

    struct ClipRef
    {
        Track track;
        Clip clip;
    };
    struct BarRef
    {
        Track track;
        CaptionBar bar;
    };

    // The short reference of a track; a track not in the project counts as the first of its kind.
    static QString label(const AppState &state, const Track &track);
    // "v1 Video 1, a1 Audio 1": every track in list order.
    static QString trackList(const AppState &state);
    // By short reference, then name (any case), then identifier prefix.
    static Result<Track> resolveTrack(const AppState &state, const QString &reference);
    static Result<ClipRef> resolveClip(const AppState &state, const QString &reference);
    static Result<BarRef> resolveBar(const AppState &state, const QString &reference);
    // By display name (any case), then file path (exact) or file name (any case), then identifier
    // prefix, in the order of display names.
    static Result<MediaAsset> resolveAsset(const AppState &state, const QString &reference);
    // The refusal of every edit of a locked track.
    static Result<void> requireUnlocked(const AppState &state, const Track &track);

    // Looks (ToolLooks.cpp).

    // "white", "black", "yellow", or #RRGGBB / #RRGGBBAA with the "#" optional.
    static Result<RGBAColor> color(const QString &text);
    // "#RRGGBB" when opaque, else "#RRGGBBAA"; upper case.
    static QString hex(const RGBAColor &color);
    // The stored font name of the first option whose name equals the text, else whose label begins
    // with it, else whose label contains it (any case); else a "system:" or "mono:" name as given,
    // else the PostScript name of an installed face. Needs the GUI application.
    static Result<QString> font(const QString &text);
    // The first look, in list order, named the text, else whose identifier begins with it (four
    // characters or more), else whose name begins with it (any case). `what` names the kind of look
    // in the refusal: "text favorite", "caption style".
    static Result<CaptionStyle> favorite(const QString &text, const QList<CaptionStyle> &styles,
                                         const QString &what);

    // Runs an editor command that reports a refusal only through the state's error message
    // (ErrorCapture.cpp): the message is cleared before and after, so no alert is left open in the
    // editor for a request from the command line, and its text becomes the Error.
    static Result<void> capturingError(AppState &state, const std::function<void()> &command);

private:
    QList<Tool> m_tools;
};

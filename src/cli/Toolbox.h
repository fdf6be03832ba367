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
// call: other calls run meanwhile and see the state as the earlier ones left it. The program's
// catalogue starts no tool while a project opens (OpenOrder.h): it runs once the open has ended.
// Then a tool that changes the project (Tool::changesProject) is refused while the window waits on
// a question whose answer may put another project in its place (ProjectQuestions.h), and the
// views say that the question waits.
//
// Failure: dispatch never fails by itself. An unknown name, too many positional values, a call
// that does not fit the tool's declaration (Tool::check: an option it lacks, a required value
// missing, a number or flag that is not one), checked before the tool runs, or a tool's Error
// become a result with isError set and the sentence as its text. The catalogue must outlive the
// calls it starts.
//
// Beside the table, the vocabulary every tool reads its arguments in, as static functions: times,
// references to tracks, clips, caption bars and media, colours, fonts and saved looks, and the
// capture of an editor command's refusal. They read the editor state (main thread) at the moment
// of the call, change nothing, and refuse with the one sentence the assistant sees, which quotes
// its text as given and points to the way out. And what tools answer in: the JSON views of the
// project, built afresh from the editor state at each call and never kept, and the media probe.

#include "Tool.h"
#include "model/overlays/CaptionBar.h"
#include "model/overlays/CaptionStyle.h"
#include "model/overlays/RGBAColor.h"
#include "model/project/MediaAsset.h"
#include "model/project/Project.h"
#include "model/project/Track.h"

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
    // and the working folder, once the named values fit the tool's declaration.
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
    // "start", "end" (the end of the video and audio tracks) or "playhead"/"now". A time past the
    // longest timeline is refused as withinTimeline() says (TimelineLimits.h); the tools check
    // their other bounds.

    // parseTime() of the value under `name`; nothing when it is absent or null.
    static Result<std::optional<double>> time(const AppState &state, const ToolArgs &args,
                                              const QString &name);
    // The same for a time the tool declares required, which Tool::check has seen given.
    static Result<double> requiredTime(const AppState &state, const ToolArgs &args, const QString &name);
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

    // "v1 Video 1, a1 Audio 1": every track in list order.
    static QString trackList(const AppState &state);
    // By short reference, then name (any case), then identifier prefix.
    static Result<Track> resolveTrack(const AppState &state, const QString &reference);
    static Result<ClipRef> resolveClip(const AppState &state, const QString &reference);
    static Result<BarRef> resolveBar(const AppState &state, const QString &reference);
    // "<name> is not a subtitles track.": a bar or a caption edit named a track of another kind.
    static Error notSubtitles(const Track &track);
    // Nothing when `folder` is a folder; else "The folder <folder> does not exist." or, when a file
    // lies there, "<folder> is a file, not a folder.".
    static Result<void> existingFolder(const QString &folder);
    // "Use 9:16, 16:9, 1:1 or 4:5.": the end of a refusal of a word that names no canvas.
    static QString canvasChoices();
    // By display name (any case), then file path (exact) or file name (any case), then identifier
    // prefix, in the order of display names.
    static Result<MediaAsset> resolveAsset(const AppState &state, const QString &reference);
    // The project's assets by the Unicode code points of their display names' composed forms
    // (capitals first, no locale); assets of one name in identifier order.
    static QList<MediaAsset> assetsByName(const Project &project);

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
    // The look options of a call applied to `style` in this order: font, size (8 to 240 points),
    // color, uppercase. The first refusal stops it, `style` then holding the options before it.
    static Result<void> applyLook(const ToolArgs &args, CaptionStyle &style);

    // Views (ToolViews.cpp, AssetViews.cpp). Objects whose keys a reader looks up by name: times
    // and measures are rounded to thousandths each on its own, after any arithmetic; identifiers
    // are lower-case 8-character prefixes; a key whose value is the usual default (volume 1, an
    // identity framing, a flag that is off) is left out, so what is present is what differs.
    // Arrays keep the model's order. None fails or changes anything.

    // Whether a track view lists its clips or bars as views or only counts them.
    enum class Contents { counted, listed };

    // Halves away from zero: 0.0005 is 0.001. A number too large to hold a fraction, an infinity
    // and NaN come back as they are.
    static double thousandths(double value);
    // The lower-case first 8 characters of the identifier: 3f2a9c01.
    static QString shortID(const QUuid &id);
    // The project, where it is kept, the playhead, what is selected, each track with its counts,
    // the export or transcription under way, and any notice.
    static JSONValue statusJSON(const AppState &state);
    // {"duration", "tracks"}: every track with its clips or bars, and the question notice.
    static JSONValue timelineJSON(const AppState &state);
    // "The editor is asking “Restore unsaved work?” in its window. Until it is answered there,
    // tools that change the project are refused.": while the window waits on a question about the
    // whole project (ProjectQuestions.h); none otherwise.
    static std::optional<QString> questionNotice(const AppState &state);
    static JSONValue trackJSON(const AppState &state, const Track &track, Contents contents);
    static JSONValue clipJSON(const AppState &state, const Clip &clip, const Track &track);
    // With `withWords` each word as [start, end, text].
    static JSONValue barJSON(const AppState &state, const CaptionBar &bar, const Track &track,
                             bool withWords);
    // The picture size, sound and HDR only for media loaded in the asset store with a picture.
    static JSONValue assetJSON(const AppState &state, const MediaAsset &asset);
    static JSONValue styleJSON(const CaptionStyle &style, bool isDefault);

    // The media probe (MediaProbe.cpp): what a file on disk holds, before it is imported: kind,
    // duration, display size, frame rate, sound and HDR. Movies are opened off the main thread
    // and awaited; photos are read for their stored size only. Refuses what is missing or not
    // media, and passes on FFmpeg's sentence for a movie it cannot read.
    static QCoro::Task<Result<ToolResult>> probe(QUrl location);

    // The placement note (PlacementNote.cpp): "Placed at 0:10.00, the nearest spot to 0:06.50 that
    // fits." when the clip starts more than 0.01 s from the wanted time; nothing otherwise.
    static std::optional<QString> placementNote(const Clip &clip, double wanted);

private:
    QList<Tool> m_tools;
};

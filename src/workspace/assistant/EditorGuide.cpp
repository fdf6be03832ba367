// The how-to prose of the workspace guide. One constant, so the guide file and `guide` cannot
// drift apart.
#include "workspace/assistant/EditorGuide.h"

// Hands out a reference to one string instead of building a new one per call, so each caller reads
// the same text. The sections use "###" because guide() places the text under a "##" heading; a
// higher level here would break out of that section. The prose points at other parts of the guide
// as well: the Media files section mentions the Libraries section "when there is one", matching
// LibraryLink::guideSection(), which returns nothing for a workspace without libraries. Renaming
// that heading means changing the sentence here.
const QString &Workspace::howTheEditorWorks()
{
    // A raw string, so quotes, backslashes and line breaks stand for themselves, and the text ends
    // at the first `)guide"`, a sequence the prose must not contain. Lines start at the left
    // margin because indentation would become part of the text, and four spaces would turn a
    // paragraph into a Markdown code block. The limits and defaults quoted, such as level 0..1.5,
    // photos of 3 to 60 seconds or text kept inside 0.1..0.9, are typed by hand and not read from
    // the editor, so a change to one of them there has to be repeated here.
    static const QString text = QStringLiteral(
        R"guide(Vistrel is a small desktop editor for short vertical video. The canvas is 9:16 by default; `ratio` switches a project to 16:9, 1:1 or 4:5, and because positions are normalized, text and clips keep their place when it does. The commands edit the project that is open in the app, live: the user sees every change as it happens, and every change is a normal undo step they can take back.

### Work loop

1. `status`: the open project, its duration, the playhead, the selection and the tracks.
2. `timeline`: every clip with its ref, its times and its source in and out; for text, its words and position.
3. `media` / `probe`: the files the project uses, or what a file on disk contains before you use it.
4. `transcript`: the spoken words with their timings, for cutting on speech.
5. Edit with the clip, text, track and caption commands.
6. Look at the result with `contact-sheet` or `frame`; `export --preview` makes a quick 540p MP4.
7. Put the app on what the user should look at with `seek`, `select` and `app-show`.

### Addressing things

- Tracks: `v1`, `v2` for video (top of the list first; earlier video tracks composite above later ones), `a1` for audio, `t1` for text, `s1` for subtitles; or a track's name ("Video 1"), or its 8-character id.
- Clips: `v1:2` is the second clip on v1 in time order; or the 8-character id that `timeline` shows. Ids survive moves and reorders, positional refs do not: read `timeline` again after a change.
- Subtitle bars: `s1:3`, or the bar's id.
- Assets: by display name (usually the file name without its extension), by id or by path.
- Times: seconds (`4.5`), `1:02.5`, `end` (the end of the piece) or `playhead`.

### Tracks

Video tracks hold video, photos and placeholders. At each moment the topmost visible track with a picture wins; black shows where no track has one, and the piece is as long as its longest track. Magnetic tracks (Video 1 by default) keep their clips packed edge to edge: a move reorders, and a trim or a removal ripples. Free tracks place clips at a time and never overlap; a clip that does not fit lands at the nearest free spot. Audio tracks are free, can duck under other audio, never lengthen the picture, and can be muted or soloed but not hidden. Text tracks hold on-screen text clips; subtitles tracks hold caption bars made from a transcript. A locked track refuses every edit. A hidden video, text or subtitles track shows nothing. A video track's `opacity` (0-1, `track-set --opacity`) lets the tracks beneath show through.

A cloned reel sits on a "Reference" track at the top, at 50% opacity and 50% level, over the placeholders; remove or hide it when the piece is done. When nobody speaks in the reel, its sound is extracted to `reference-audio.m4a` and placed on the audio track as the music, with the reference track muted; otherwise the template's audio placeholders stand in for it, the voiceover on its own track above the music, which ducks under it. Overlapping audio or text segments take separate tracks.

### Clips

A clip plays `in..out` of its asset, starting at `start` on the timeline. `clip-slip` slides that window without moving the clip (Edit Range… in the app). `clip-trim` moves the timeline edges, or the source edges with `--in` / `--out`. `clip-split` cuts at a time. `clip-move` moves or reorders. `clip-set` changes the level (0..1.5), the scale, the position (fractions of the canvas, positive y down) and a placeholder's name. Photos become 3-second clips by default and can be stretched to 60 s. Placeholders are named black plates (video) or silence (audio). `clip-replace` swaps what is behind a clip or placeholder in place, with a file or with `--with` another clip (which leaves its old spot); a shorter source keeps its own length unless `--fill` leaves a placeholder over the rest. The user does the same with Replace with File…, or by dropping a file or dragging a clip onto a placeholder.

### Text

`text-add` places words at a normalized center: `--x` and `--y` run from 0 to 1, 0.5, 0.5 is the middle, y 0.2 is near the top and 0.8 near the bottom. Text is kept inside 0.1..0.9 to clear the phone's interface. Looks come from favorites (`favorites` lists them); the defaults are named after the Vist fonts: Classic, Modern, Strong, Neon, Typewriter, Meme, Elegant, Literature, Directional, Signature, Editor, Bubble, Deco, Poster, Squeeze, Journal, Ravella. `--size` is in points at 1080 px width: 60-120 for a title, 40-56 for a caption. Colors are `#RRGGBB` or `#RRGGBBAA`. A newline in the text starts a new line.

### Captions

`captions-generate` transcribes a video or audio track (through the Quenlo account) and adds a subtitles track of bars. `captions` lists the bars. `caption-edit` fixes words, retimes, merges, splits or removes a bar. `captions-style` picks a saved caption style and the position.

### Media files

The workspace has media folders (`media-folders`, or the workspace window). Files in them, and files already inside the workspace, are used in place. A file imported from anywhere else is copied into the project's `media/` folder first, the same file once per project, so a project folder is complete on its own while a shoot's footage is never duplicated; `media` says which files were copied. The user's own files are never deleted or rewritten. A media folder can be a Tessaline library (`media-folders` marks it): its clips carry names, tags, a status and highlights, and its own command-line tool finds footage and its good parts, as the Libraries section explains when there is one.

### Templates and cloning

A template is a video's structure without footage, as JSON: `video` segments (name, start, duration, notes) that become named placeholders in order on the first video track; `audio` segments that become placeholders on the audio track their name gives or the first with room (a new one when none has); `texts` (text, start, duration, style favorite, x/y or position, size, color, uppercase); plus `name` and `notes`. Durations can also be given as `end`. `template` prints the open project that way (`--out file.json` saves it); `template-import file.json [name]` starts a project from one (`--here` adds to the open project). When the user describes a video to build, write a template for it. `reel-clone <url> [name]` fetches a reel with yt-dlp, has the AI decompose it shot by shot and write the template, and starts the project; it takes a minute or two. The project folder then holds `reference.mp4` (the source reel), `reel.json` (shots, texts, sound, transcript) and `template.json`: read them before editing a cloned project. The keys live in the app's Settings › AI.

### Judgment

Cut on speech using the word timings, leaving 0.1-0.2 s of air around each cut. Hooks go in the first 1-2 seconds. Keep text short and large. Look before you declare it done: a `contact-sheet` every second or so is cheap. Never overwrite the user's media. Exports go to the project's `exports/` folder by default, with a timestamped name.)guide");
    // The string is static, so the reference stays valid after the call; it is built on the first
    // call and is const, so no caller can alter what the next one reads. guide() appends this text
    // last, which makes its final character the final character of the guide: a newline added
    // before the closing delimiter would show up in the guide file and in everything else that
    // returns this text. Text meant for one workspace or one state does not belong here, since the
    // first call fixes the content for the life of the process; such parts are passed to guide()
    // as arguments.
    return text;
}

#pragma once

// Single pictures of the open project's timeline, for the command-line tools that show a frame or a
// contact sheet and for the workspace's project thumbnail: the frame at a time, or frames at
// several times, with the placeholder plate, the on-screen texts and the caption bars of that
// moment drawn on, and a picture encoded as PNG.
//
// Stills come from an SDR composition without burned-in captions (the editor's preview build when
// it is SDR, else a fresh one); the frame compositor draws the picture at the asked width, and the
// texts are drawn on afterwards with the same caption bitmaps the preview and the export use.
// The generators' readers stay open between stills on a small shelf (platform/av/reading/ReaderShelf.h), so
// the next still of the same files seeks instead of opening them; a file changed on disk meanwhile
// is opened afresh. Pictures are encoded with the quick PNG encoder (render/frames/PNGEncoder.h).
// A still is never taken before 0 nor after the start of the composition's last 1/30 s. The texts and
// caption bars of a moment come from the caller (canvasItems(state, at), which the texts library
// provides), so the stills stand on the editor state alone. Both are taken when a call starts, with
// the composition: what the caller does to the state while the pictures are composed (another
// project opened, an edit) does not reach them.
// Calls wait in the program's one queue of stills (StillQueue.h) and are composed one after
// another in the order they came, a sheet's stills in one turn; their texts' bitmaps are drawn in
// their turn, so many callers at once hold no more decoders, threads or pictures than one.
// Threads: main thread; the picture is composed on the compositor's worker while the caller awaits.
// The state may go while a call waits or its picture is composed: the call then fails with "The
// project was closed."

#include "editor/state/CanvasItem.h"
#include "model/Result.h"
#include "model/overlays/CaptionStyle.h"
#include "render/composition/BuiltComposition.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QList>

#include <functional>

#include <optional>

class AppState;

namespace FrameRenderer {

// The texts and caption bars showing at a time, bottom track first.
using CanvasItemsAt = std::function<QList<CanvasItem>(double)>;

struct Still
{
    double time = 0;
    std::optional<QImage> image;
};

// The placeholder plate's look on stills: 44-point light grey text, no box, no shadow, no outline.
const CaptionStyle &plateStyle();
// "Nothing on the timeline yet.": no picture can be taken of an empty timeline.
Error nothingOnTimeline();
// The editor's preview build when it is SDR, else a fresh SDR build; nothingOnTimeline() when
// nothing plays.
Result<BuiltComposition> composition(const AppState &state);
// The time a still is taken for `time`: within 0 and duration - 1/30 s.
double stillTime(double duration, double time);
// The picture at `time`, `width` pixels wide, texts drawn on.
QCoro::Task<Result<QImage>> frame(const AppState &state, double time, int width, CanvasItemsAt items);
// The pictures at `times`; a picture that fails leaves its entry without an image.
QCoro::Task<Result<QList<Still>>> frames(const AppState &state, QList<double> times, int width,
                                         CanvasItemsAt items);
// "Could not encode the image." when PNG encoding fails.
Result<QByteArray> png(const QImage &image);

} // namespace FrameRenderer

/*
 * Puts a generated project into the editor state and looks at it by several routes: tool views,
 * paused previews, stills, stepped playback, wall-clock takes and an export. The paused previews
 * are the reference that stills, played frames and exported frames are compared with, so they are
 * taken before those checks. Faults gather as sentences in one list, and most checks carry on
 * after one so that a single run reports as much as it can. Random choices inside the run come
 * from one stream, which ties what is checked to the seed and to the order of the steps.
 */
#include "TimelineHarness.h"

#include "ExportedMovie.h"
#include "HarnessWait.h"
#include "PictureMatch.h"
#include "PlayThrough.h"
#include "PreviewPictures.h"
#include "SampleTimes.h"
#include "ViewCheck.h"
#include "WallClockTakes.h"
#include "cli/Toolbox.h"
#include "editor/state/AppState.h"
#include "export/FrameRenderer.h"
#include "fixtures/Await.h"
#include "media/Preview.h"
#include "media/clips/PlaceholderCommands.h"
#include "model/project/TimelineTolerances.h"
#include "platform/UndoManager.h"
#include "render/captions/CaptionRenderer.h"
#include "render/captions/PlacedImages.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Levels a cell of 18 across may differ by: the same compositor and readers; the overlay the viewer
// paints beside the one drawn on stills (the same bitmaps over a picture shrunk apart); the exported
// frame, composed at 540p (edges of a framed layer land a pixel apart), HDR sources mapped to SDR
// before compositing where the preview maps its HDR picture after, then H.264. A layer missing or
// out of place differs by far more.
constexpr int kSamePlayer = 2;
constexpr int kStill = 40;
constexpr int kExported = 48;

const QString kNothing = QStringLiteral("Nothing on the timeline yet.");

QString at(double time)
{
    return QStringLiteral("at %1 s: ").arg(time, 0, 'f', 3);
}

// The canvas at 180 pixels on its shorter side.
QSize pictureSize(const QSizeF &renderSize)
{
    // Scales the shorter side to 180 and keeps the shape: 1080 x 1920 gives a factor of 1/6 and a
    // picture of 180 x 320.
    const double k = 180 / std::min(renderSize.width(), renderSize.height());
    return QSize(int(std::lround(renderSize.width() * k)), int(std::lround(renderSize.height() * k)));
}

QString shortID(const QUuid &id)
{
    return Toolbox::shortID(id);
}

} // namespace

// One project's checks: the faults found so far, and what the later checks compare with.
struct TimelineHarness::Run
{
    TimelineHarness &harness;
    const GeneratedProject &generated;
    const Depth &depth;
    // Shared by the steps below, so adding, dropping or moving a draw changes what later steps
    // check for the same seed.
    SeededRandom random;
    QStringList faults;
    // Empty when the project has nothing to play. The steps that dereference it run after run()
    // has tested it.
    std::optional<BuiltComposition> built;
    QSize size;
    SampleTimes times;
    // Keyed by the exact doubles of times.all. A time whose preview failed has no entry, and the
    // later comparisons pass over it.
    QHash<double, PreviewPictures::Picture> previews;

    AppState &state() { return harness.m_state; }

    ToolResult call(const QString &tool, JSONValue::Object arguments = {})
    {
        return fixtures::await(harness.m_toolbox->call(tool, JSONValue(std::move(arguments)), std::nullopt));
    }

    void fault(const QString &sentence) { faults << sentence; }

    // Compares two pictures of `time`; on a mismatch, names it and keeps both where
    // VISTREL_HARNESS_PICTURES says, to be looked at.
    void compare(double time, const QString &what, const QImage &first, const QImage &second, int tolerance,
                 const QList<QRectF> &leftOut = {})
    {
        // No value means the pictures agree within the tolerance, outside the places left out.
        const std::optional<QString> wrong = PictureMatch::mismatch(first, second, tolerance, leftOut);
        if (!wrong)
            return;
        fault(at(time) + what + QLatin1Char(' ') + *wrong);
        const QString folder = qEnvironmentVariable("VISTREL_HARNESS_PICTURES");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // Seed, time and the compared pair make up the name, as in
        // seed-7-1.500-the-preview-and-the-still-1.png, with the first picture as 1 and the second
        // as 2.
        const QString stem = QStringLiteral("%1/seed-%2-%3-%4-")
                                 .arg(folder)
                                 .arg(generated.seed)
                                 .arg(time, 0, 'f', 3)
                                 .arg(QString(what).replace(QLatin1Char(' '), QLatin1Char('-')));
        first.save(stem + QStringLiteral("1.png"));
        second.save(stem + QStringLiteral("2.png"));
    }

    void view(const QString &tool, JSONValue::Object arguments = {})
    {
        if (const std::optional<QString> wrong = ViewCheck::fault(call(tool, std::move(arguments))))
            fault(QStringLiteral("the %1 view: %2").arg(tool, *wrong));
    }

    // The undo actions and the dirty flag are reset after the commit, so that the reset covers
    // whatever the commit itself left there. The composition is read last, from the preview of the
    // committed project.
    void open()
    {
        state().commitEdit(generated.project, QStringLiteral("Generated"), 0.0, true);
        state().undoManager().removeAllActions();
        state().isDirty.set(false);
        built = preview(state()).built();
    }

    void views()
    {
        view(QStringLiteral("status"));
        view(QStringLiteral("timeline"));
        view(QStringLiteral("media"));
        view(QStringLiteral("template"));
        for (const Track &track : generated.project.tracks) {
            view(QStringLiteral("timeline"), {{QStringLiteral("track"), shortID(track.id)}});
            if (track.kind == TrackKind::subtitles)
                view(QStringLiteral("captions"),
                     {{QStringLiteral("track"), shortID(track.id)}, {QStringLiteral("words"), true}});
        }
        // One clip is picked at random for the select view. The list must hold something, since a
        // pick from an empty one has no valid index.
        const QList<Clip> clips = generated.project.allClips();
        if (!clips.isEmpty())
            view(QStringLiteral("select"), {{QStringLiteral("target"), shortID(random.pick(clips).id)}});
    }

    // A project with nothing to play: the views still answer, and stills and exports say why not.
    void nothingToPlay()
    {
        // The refusal has to match the expected sentence exactly; a still that succeeds or another
        // error text is a fault.
        const ToolResult still = call(QStringLiteral("frame"), {{QStringLiteral("at"), 0.0}});
        if (!still.isError || still.text != kNothing)
            fault(QStringLiteral("a still of an empty timeline answered: ") + still.text);
    }

    // Where the placeholder plates over the frame at `time` lie, in fractions of the canvas: the
    // one the preview and the export draw, and the still's, which has a look of its own. At the
    // end of the piece the frame shown is the last one.
    QList<QRectF> plates(double time)
    {
        // Both plates are looked up at the frame really shown, not at the time asked for, which
        // differ at the end of the piece.
        const double frame = FrameRenderer::stillTime(built->duration, time);
        const QSizeF canvas = built->renderSize;
        QList<QRectF> found;
        // Canvas fractions let the same places serve pictures of any size: a plate 540 wide at x
        // 270 on a canvas 1080 wide becomes 0.25 with a width of 0.5.
        const auto add = [&](const QRectF &place) {
            found << QRectF(place.x() / canvas.width(), place.y() / canvas.height(),
                            place.width() / canvas.width(), place.height() / canvas.height());
        };
        if (const std::optional<QString> name = currentPlaceholder(state(), frame)) {
            if (const auto placed
                = PlacedImages::caption(name, CaptionStyle::placeholder(),
                                        CaptionPlacement {CaptionPosition::center, 0.2}, canvas))
                add(placed->frame);
        }
        const std::optional<Project::VisibleClip> top = generated.project.topVideoClip(overlayMoment(frame));
        if (top && top->clip.placeholderName && !top->clip.placeholderName->isEmpty()) {
            // The still's plate sits in the middle of the canvas, so its corner is the centre less
            // half the plate's size.
            if (const auto plate
                = CaptionRenderer::bitmap(*top->clip.placeholderName, FrameRenderer::plateStyle(), canvas, 1))
                add(QRectF(QPointF(canvas.width() / 2, canvas.height() / 2)
                               - QPointF(plate->size.width() / 2, plate->size.height() / 2),
                           plate->size));
        }
        return found;
    }

    void lookAtPreviews()
    {
        // One object serves the whole list of times, and a failure at one of them is noted without
        // stopping the rest.
        PreviewPictures pictures(state(), size);
        for (double time : std::as_const(times.all)) {
            QString error;
            if (std::optional<PreviewPictures::Picture> picture = pictures.at(time, error))
                previews.insert(time, *picture);
            else
                fault(at(time) + error);
        }
    }

    void compareStills()
    {
        for (double time : std::as_const(times.all)) {
            // The tool is given a width alone; the height it works out must match the preview's
            // for the pictures to be comparable.
            const ToolResult still
                = call(QStringLiteral("frame"),
                       {{QStringLiteral("at"), time}, {QStringLiteral("width"), size.width()}});
            if (still.isError || still.images.size() != 1) {
                fault(at(time) + QStringLiteral("the still was refused: ") + still.text);
                continue;
            }
            const QImage image = QImage::fromData(still.images.first(), "PNG");
            // Data that does not decode gives a null image, which ends up here too and is reported
            // as 0 x 0.
            if (image.size() != size)
                fault(at(time)
                      + QStringLiteral("the still is %1 x %2").arg(image.width()).arg(image.height()));
            else if (previews.contains(time))
                compare(time, QStringLiteral("the preview and the still"), previews[time].shown, image,
                        kStill, plates(time));
        }
        // Each time has a 30% chance of a place on the sheet. With none drawn no sheet is asked
        // for, and a sheet that arrives is checked for being one readable picture, not for its
        // content.
        QList<JSONValue> sheetTimes;
        for (double time : std::as_const(times.all))
            if (random.chance(0.3))
                sheetTimes << JSONValue(time);
        if (!sheetTimes.isEmpty()) {
            const ToolResult sheet = call(
                QStringLiteral("contact_sheet"),
                {{QStringLiteral("times"), JSONValue::Array(sheetTimes)}, {QStringLiteral("width"), 120}});
            if (sheet.isError || sheet.images.size() != 1
                || QImage::fromData(sheet.images.first(), "PNG").isNull())
                fault(QStringLiteral("the contact sheet was refused: ") + sheet.text);
        }
    }

    // Makes the callback handed to the player for the frames it shows. Frames at moments without a
    // paused preview are passed over, and the bare picture is compared here, where stills and
    // exports use the shown one.
    PlayThrough::Seen comparing()
    {
        return [this](double time, const QImage &picture) {
            // Played times may differ from the sampled ones in their last digits, so the key is
            // searched for with a tolerance instead of looked up by hash.
            const auto found = std::find_if(previews.keyBegin(), previews.keyEnd(),
                                            [&](double t) { return std::abs(t - time) < 1e-6; });
            if (found == previews.keyEnd())
                return;
            compare(time, QStringLiteral("played and paused pictures"), previews[*found].bare, picture,
                    kSamePlayer);
        };
    }

    void play()
    {
        // The same player carries on through the runs below, so each one starts from the state the
        // one before left.
        PlayThrough player(*built, size);
        const auto run = [&](PlayThrough::Run played) {
            if (std::optional<QString> wrong = player.play(played, comparing()))
                fault(QStringLiteral("playing from %1 s: ").arg(played.from, 0, 'f', 3) + *wrong);
        };
        // Rounds up and adds one frame to get past the end: 2.01 s is 60.3 frames, which gives 62.
        const int whole = int(std::ceil(built->duration / SampleTimes::kFrame)) + 1;
        PlayThrough::Run fromStart {0, depth.framesFromStart < 0 ? whole : depth.framesFromStart, {}};
        // About half the seeds add a seek to the run from 0. The braces evaluate left to right,
        // which fixes the order of the two draws, and the lower bound of 0 keeps the range valid
        // when no frames are asked for.
        if (random.chance(0.5))
            fromStart.seek = PlayThrough::Run::Seek {random.integer(0, std::max(0, fromStart.frames - 1)),
                                                     random.onGrid(0, built->duration, SampleTimes::kFrame)};
        run(fromStart);
        for (int i = 0; i < depth.randomStarts; ++i) {
            const double from = random.onGrid(0, built->duration, SampleTimes::kFrame);
            // Off the seeded stream, so the found seeds keep generating the projects they found.
            const double trail = (3 + i % 4) * SampleTimes::kFrame;
            // With the default 15 frames the last value passed below is 7, the middle of the run.
            const int frames = depth.framesFromRandomStart < 0 ? whole : depth.framesFromRandomStart;
            run({from, frames, {}, trail, frames / 2});
        }
        // Starts the given number of frames before the cut and plays twice as many: with 2, a cut
        // at 0.5 s plays from 0.433 s for 4 frames. Near the beginning the start is held at 0.
        for (double cut : std::as_const(times.cuts))
            run({std::max(0.0, cut - depth.framesAroundCuts * SampleTimes::kFrame),
                 2 * depth.framesAroundCuts,
                 {}});
    }

    void exportAndCompare()
    {
        // Declared before the movie, so the folder is removed after the movie that reads from it
        // has been closed.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("generated.mp4"));
        const double duration = built->duration;
        JSONValue::Object arguments {{QStringLiteral("preview"), true}, {QStringLiteral("path"), path}};
        double start = 0, end = duration;
        // A quick run exports one second from a random grid time; a piece of 10 s may start
        // anywhere from 0 to just under 9. Pieces of 1.5 s or less are exported whole, with no
        // start or end passed.
        if (!depth.wholeExport && duration > 1.5) {
            start = random.onGrid(0, duration - 1, SampleTimes::kFrame);
            end = std::min(duration, start + 1);
            arguments.insert(QStringLiteral("start"), start);
            arguments.insert(QStringLiteral("end"), end);
        }
        const ToolResult exported = call(QStringLiteral("export"), arguments);
        if (const std::optional<QString> wrong = ViewCheck::fault(exported)) {
            fault(QStringLiteral("the export: ") + *wrong);
            return;
        }
        Result<ExportedMovie> opened = ExportedMovie::open(path);
        if (!opened) {
            fault(QStringLiteral("the export does not open: ") + opened.error().message);
            return;
        }
        ExportedMovie movie = std::move(opened).value();
        // The length may be off by one frame and 10 ms, so a stretch of 1 s passes from about
        // 0.957 to 1.043 s. A wrong length is noted and the pictures are still compared.
        if (std::abs(movie.duration() - (end - start)) > SampleTimes::kFrame + 0.01)
            fault(QStringLiteral("the export of %1–%2 s lasts %3 s")
                      .arg(start, 0, 'f', 3)
                      .arg(end, 0, 'f', 3)
                      .arg(movie.duration(), 0, 'f', 3));
        for (double time : std::as_const(times.all)) {
            // A time counts when a full frame from it fits in the stretch: for 3 to 4 s that is 3
            // to 3.967. The slack of 1e-9 keeps the two bounds themselves in.
            if (time < start - 1e-9 || time > end - SampleTimes::kFrame + 1e-9 || !previews.contains(time))
                continue;
            // The movie's own clock starts at 0, so 3.5 s of a stretch from 3 s is read at 0.5 s.
            compare(time, QStringLiteral("the preview and the export"), previews[time].shown,
                    movie.pictureAt(time - start, size), kExported);
        }
    }
};

TimelineHarness::Depth TimelineHarness::quick()
{
    return Depth {};
}

TimelineHarness::Depth TimelineHarness::thorough()
{
    // Values go by position, so they must follow the order of the fields in Depth: 6 random times,
    // every cut, the whole piece from 0, 2 random starts of 60 frames, 3 frames around cuts and a
    // whole export.
    return Depth {6, -1, -1, 2, 60, 3, true};
}

TimelineHarness::TimelineHarness(AppState &state)
    : m_state(state)
    , m_toolbox(std::make_unique<Toolbox>(state))
{
}

// Defined here, where Toolbox is a complete type, as the unique_ptr needs that to delete it.
TimelineHarness::~TimelineHarness() = default;

QStringList TimelineHarness::run(const GeneratedProject &generated, const Depth &depth)
{
    // The seed is altered so that the checks draw from another stream than one started from the
    // seed itself, yet still repeat with it: seed 1 becomes 0x5eec.
    Run run {*this, generated, depth, SeededRandom(generated.seed ^ 0x5eed), {}, {}, {}, {}, {}};
    run.open();
    run.views();
    // The views have been checked by now; the steps further down need a composition.
    if (!run.built) {
        run.nothingToPlay();
        return run.faults;
    }
    // The size and the times come first because the previews are drawn at that size for those
    // times, and the comparisons after them read both.
    run.size = pictureSize(run.built->renderSize);
    run.times = sampleTimes(generated.project, *run.built, run.random, depth.randomTimes, depth.mostCuts);
    run.lookAtPreviews();
    run.compareStills();
    run.play();
    // One more take than the random starts, so a depth with none still plays one. They draw from a
    // stream of their own and leave the run's draws alone.
    run.faults << WallClockTakes(m_state, *m_toolbox)
                      .playRandom(generated.seed ^ 0x7a4e5, depth.randomStarts + 1, SampleTimes::kFrame);
    run.exportAndCompare();
    // Moves the playhead to the middle of the piece as the last step, and checks the answer like
    // the other views.
    run.view(QStringLiteral("seek"), {{QStringLiteral("at"), run.built->duration / 2}});
    return run.faults;
}

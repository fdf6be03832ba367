/*
 * Builds a whole project from a seed by drawing every choice from one random sequence.
 * generateProject picks a grid and a canvas shape, then the main track, whose end guides where the
 * other tracks start and finish. Flags and the assets in use are filled in once the tracks stand
 * in their final order. Because the draws share one sequence, adding, removing or reordering one
 * changes what existing seeds make, the kept ones in the tests included.
 */
#include "ProjectGenerator.h"

#include "fixtures/SeededRandom.h"
#include "model/overlays/CaptionStyle.h"

#include <QStringList>

#include <algorithm>

namespace {

// Picked at random for slots, texts and captions, so a changed list gives existing seeds other
// words.
const QList<QString> kWords {QStringLiteral("Wait for it"),
                             QStringLiteral("Day one"),
                             QStringLiteral("POV:"),
                             QStringLiteral("The secret is out"),
                             QStringLiteral("Follow for part 2"),
                             QStringLiteral("Ünïcödé ✓ 日本"),
                             QStringLiteral("A much longer line that has to wrap "
                                            "over the width of the canvas")};

// Where clips begin and end: on the frame grid, on tenths, or anywhere a composition can say.
double gridOf(SeededRandom &random)
{
    // One roll picks the grid: six in ten get 1/30 s, two in ten 0.1 s and two in ten 1/600 s.
    const double roll = random.real(0, 1);
    return roll < 0.6 ? 1.0 / 30 : roll < 0.8 ? 0.1 : 1.0 / 600;
}

// Holds the random sequence that all the making methods advance, and refers to the media, which
// must outlive it.
struct Builder
{
    SeededRandom random;
    const TimelineMedia &media;
    double grid = 1.0 / 30;

    Track track(TrackKind kind, const QString &name)
    {
        Track made;
        made.id = random.uuid();
        made.kind = kind;
        made.name = name;
        // The chance is drawn for audio tracks only; for other kinds the && stops first and the
        // sequence does not advance.
        made.ducks = kind == TrackKind::audio && random.chance(0.5);
        return made;
    }

    // At least one grid step, so that no clip, bar or gap asked for here has zero length.
    double length(double low, double high) { return std::max(grid, random.onGrid(low, high, grid)); }

    // Half the clips stay unframed. One framed clip in ten gets a scale from the wide range of
    // 0.05 to 8. Opposite crops add up to at most 0.9, so some of the picture is left even before
    // clamp().
    ClipTransform framing()
    {
        ClipTransform transform;
        if (random.chance(0.5))
            return transform;
        transform.scale = random.chance(0.1) ? random.real(0.05, 8) : random.real(0.3, 2);
        transform.offsetX = random.chance(0.6) ? random.real(-0.4, 0.4) : 0;
        transform.offsetY = random.chance(0.6) ? random.real(-0.4, 0.4) : 0;
        for (double *crop :
             {&transform.cropLeft, &transform.cropRight, &transform.cropTop, &transform.cropBottom})
            *crop = random.chance(0.25) ? random.real(0, 0.45) : 0;
        transform.clamp();
        return transform;
    }

    // A piece of `asset` of about `wanted` seconds, within the file.
    Clip mediaClip(const MediaAsset &asset, double wanted)
    {
        Clip clip;
        clip.id = random.uuid();
        clip.assetID = asset.id;
        // Capped at the file's length, which keeps the range for the start below from going
        // negative: 3 s wanted of a 2 s file gives all 2 s, starting at 0.
        const double length = std::min(wanted, asset.duration);
        clip.sourceStart = random.chance(0.5) ? 0 : random.real(0, asset.duration - length);
        clip.sourceEnd = clip.sourceStart + length;
        clip.volume = float(random.chance(0.7) ? 1 : random.real(0, 1.5));
        return clip;
    }

    // A single roll decides the kind: with slots allowed, 12% are slots, 18% photos and 70%
    // movies; without them the photos take the slots' share.
    Clip pictureClip(double wanted, bool withSlots)
    {
        const double roll = random.real(0, 1);
        if (withSlots && roll < 0.12) {
            Clip slot = Clip::newPlaceholder(random.chance(0.8) ? random.pick(kWords) : QString(), wanted);
            slot.id = random.uuid();
            // Taken from the seeded sequence, in place of any id the clip was made with, so that
            // equal seeds give equal ids.
            return slot;
        }
        const MediaAsset &asset = roll < 0.3 ? random.pick(media.photos) : random.pick(media.movies);
        Clip clip = mediaClip(asset, wanted);
        clip.transform = framing();
        return clip;
    }

    // The overlay's position stays between 0.1 and 0.9 on both axes, while three texts in ten are
    // scaled by 0.3 to 2.5, so a large one may still reach past the canvas.
    Clip textClip(double length)
    {
        TextOverlay overlay;
        overlay.text = random.pick(kWords);
        overlay.style = random.pick(CaptionStyle::textPresets());
        if (random.chance(0.3))
            overlay.style = overlay.style.scaled(random.real(0.3, 2.5));
        overlay.x = random.real(0.1, 0.9);
        overlay.y = random.real(0.1, 0.9);
        Clip clip = Clip::newText(overlay, length);
        clip.id = random.uuid();
        return clip;
    }

    // Clips one after another from `start`, each after a gap or touching the one before; the last
    // ends at `endAt` when given and there is room.
    template<class Make> ClipList laidOut(int count, double start, std::optional<double> endAt, Make make)
    {
        ClipList clips;
        double at = start;
        for (int i = 0; i < count; ++i) {
            Clip clip = make(length(0.2, 2.5));
            clip.timelineStart = at;
            // Counts from the clip's real end, since a short file may have given less than was
            // wanted. A clip at 0 lasting 1.2 s with a gap of 0.5 s puts the next at 1.7.
            at = clip.end() + (random.chance(0.35) ? 0 : length(0.1, 1.5));
            clips.append(clip);
        }
        // Skipped when the last clip starts at or after endAt, or within one grid step before it.
        if (endAt && !clips.isEmpty() && *endAt - clips.last().timelineStart > grid) {
            Clip &last = clips.last();
            const double wanted = *endAt - last.timelineStart;
            // Shortening always works, and slots and texts have no file to run out of. Media grows
            // only within its file: from 1 s into a 3.5 s file, 3 s wanted would need 4 s, so the
            // clip keeps its end.
            if (wanted <= last.length() || last.isPlaceholder() || last.isText()
                || last.sourceStart + wanted <= mediaDuration(last))
                last.sourceEnd = last.sourceStart + wanted;
        }
        return clips;
    }

    // An asset found in none of the lists counts as ending where the clip does, which leaves no
    // room to grow.
    double mediaDuration(const Clip &clip) const
    {
        for (const QList<MediaAsset> *kind : {&media.movies, &media.photos, &media.sounds}) {
            for (const MediaAsset &asset : *kind)
                if (asset.id == clip.assetID)
                    return asset.duration;
        }
        return clip.sourceEnd;
    }

    // Each chance is drawn only for the kinds it applies to, so a track's kind also decides how
    // far the sequence advances.
    void flags(Track &track)
    {
        track.isHidden = track.kind != TrackKind::audio && random.chance(0.12);
        track.isMuted
            = track.kind != TrackKind::text && track.kind != TrackKind::subtitles && random.chance(0.15);
        track.isSolo
            = track.kind != TrackKind::text && track.kind != TrackKind::subtitles && random.chance(0.1);
        track.isLocked = random.chance(0.12);
        if (track.kind == TrackKind::video && random.chance(0.3))
            track.opacity = random.real(0.05, 1);
        if (track.kind == TrackKind::audio || track.kind == TrackKind::video)
            track.volume = float(random.chance(0.7) ? 1 : random.real(0, 1.5));
    }

    Track mainTrack()
    {
        Track main = track(TrackKind::video, QStringLiteral("Video 1"));
        main.isMagnetic = true;
        const int count = random.integer(1, 4);
        for (int i = 0; i < count; ++i)
            main.clips.append(pictureClip(length(0.3, 3), true));
        // The clips were appended without a start time, so this runs once all of them are in and
        // the track is magnetic, before the caller reads the track's end.
        main.normalize();
        return main;
    }

    Track upperTrack(int number, double pieceEnd)
    {
        Track upper = track(TrackKind::video, QStringLiteral("Video %1").arg(number));
        // The floor of 0.2 keeps the upper bound above 0.1 for very short pieces: a piece of 0.1 s
        // would otherwise ask for 0.1 to 0.05.
        const double start = random.chance(0.3) ? 0 : length(0.1, std::max(0.2, pieceEnd / 2));
        const std::optional<double> endAt = random.chance(0.3) ? std::optional(pieceEnd) : std::nullopt;
        upper.clips = laidOut(random.integer(1, 4), start, endAt,
                              [&](double wanted) { return pictureClip(wanted, true); });
        return upper;
    }

    // Sounds may start as late as the piece's end and are not fitted to it here; generateProject
    // calls clampAudioToTimeline once all tracks are in place.
    Track soundTrack(int number, double pieceEnd)
    {
        Track sound = track(TrackKind::audio, QStringLiteral("Audio %1").arg(number));
        const double start = random.chance(0.5) ? 0 : length(0.1, std::max(0.2, pieceEnd));
        sound.clips = laidOut(random.integer(1, 3), start, std::nullopt,
                              [&](double wanted) { return mediaClip(random.pick(media.sounds), wanted); });
        return sound;
    }

    Track textTrack(int number, double pieceEnd)
    {
        Track texts = track(TrackKind::text, QStringLiteral("Text %1").arg(number));
        const double start = random.chance(0.4) ? 0 : length(0.1, std::max(0.2, pieceEnd / 2));
        const std::optional<double> endAt = random.chance(0.3) ? std::optional(pieceEnd) : std::nullopt;
        texts.clips
            = laidOut(random.integer(1, 3), start, endAt, [&](double wanted) { return textClip(wanted); });
        return texts;
    }

    Track subtitlesTrack(int number, double pieceEnd)
    {
        Track captions
            = track(TrackKind::subtitles,
                    number == 1 ? QStringLiteral("Subtitles") : QStringLiteral("Subtitles %1").arg(number));
        SubtitleData data;
        data.style = random.pick(CaptionStyle::presets());
        data.placement.position = random.pick(
            QList<CaptionPosition> {CaptionPosition::top, CaptionPosition::center, CaptionPosition::bottom});
        data.placement.verticalOffset = random.real(0.05, 0.4);
        double at = random.chance(0.5) ? 0 : length(0.1, 1);
        const int count = random.integer(1, 6);
        // Bars may start up to a second past the piece, or up to 2 s for pieces shorter than 1 s,
        // so captions can outlast the pictures.
        for (int i = 0; i < count && at < std::max(pieceEnd, 1.0) + 1; ++i) {
            CaptionBar bar;
            bar.id = random.uuid();
            bar.start = at;
            bar.end = at + length(0.3, 2);
            bar.text = random.pick(kWords);
            const QStringList words = bar.text.split(QLatin1Char(' '));
            for (qsizetype w = 0; w < words.size(); ++w) {
                // Words share the bar evenly: "Wait for it" from 2 to 3.5 s gives each word 0.5 s,
                // the second from 2.5 to 3. The split yields at least one entry, so the division
                // is never by zero.
                const double step = (bar.end - bar.start) / words.size();
                bar.words.append(CaptionWord {words[w], bar.start + w * step, bar.start + (w + 1) * step});
            }
            // The track's list repeats the words of all its bars, in the order of the bars.
            data.words += bar.words;
            data.bars.append(bar);
            at = bar.end + (random.chance(0.5) ? 0 : length(0.05, 0.8));
        }
        captions.subtitles = data;
        return captions;
    }
};

// Slots and texts are told apart before the asset lookup, and a clip whose asset the project lacks
// shows as "?".
QString clipText(const Clip &clip, const Project &project)
{
    const QString what = clip.isPlaceholder()
        ? QStringLiteral("slot \"%1\"").arg(clip.placeholderName.value_or(QString()))
        : clip.isText()                         ? QStringLiteral("text \"%1\"").arg(clip.text->text)
        : project.assets.contains(clip.assetID) ? project.assets.value(clip.assetID).url.fileName()
            + QStringLiteral(" from %1").arg(clip.sourceStart, 0, 'f', 3)
                                                : QStringLiteral("?");
    QString text
        = QStringLiteral("%1–%2 %3").arg(clip.timelineStart, 0, 'f', 3).arg(clip.end(), 0, 'f', 3).arg(what);
    if (!clip.transform.isIdentity())
        text += QStringLiteral(" framed");
    return text;
}

} // namespace

GeneratedProject generateProject(uint64_t seed, const TimelineMedia &media)
{
    Builder build {SeededRandom(seed), media};
    // Drawn from the builder's own sequence, so it has to come after the builder is made and
    // before any track, as lengths depend on it.
    build.grid = gridOf(build.random);
    GeneratedProject generated;
    generated.seed = seed;
    Project &project = generated.project;
    const double aspectRoll = build.random.real(0, 1);
    project.aspect = aspectRoll < 0.55 ? AspectPreset::portrait
        : aspectRoll < 0.7             ? AspectPreset::landscape
        : aspectRoll < 0.85            ? AspectPreset::square
                                       : AspectPreset::fourFive;

    // Counts the main track as well, so 1 with a main track means nothing else is added.
    const int count = build.random.integer(1, 6);
    QList<Track> above, below;
    std::optional<Track> main;
    if (build.random.chance(0.9))
        main = build.mainTrack();
    // Without a main track, a made-up length of 1 to 4 s stands for the piece.
    const double pieceEnd = main ? main->end() : build.length(1, 4);
    // A main track takes the name "Video 1", so upper ones then start at "Video 2".
    int videos = main ? 1 : 0, sounds = 0, texts = 0, subtitles = 0;
    for (int i = main ? 1 : 0; i < count; ++i) {
        // 40% upper video, 20% sound, 25% text and 15% subtitles. Texts and subtitles go to the
        // front of the list and videos behind them: rolls of 0.3, 0.7 and 0.2 after a main track
        // give Text 1, Video 2, Video 3, Video 1.
        const double roll = build.random.real(0, 1);
        if (roll < 0.4)
            above.append(build.upperTrack(++videos, pieceEnd));
        else if (roll < 0.6)
            below.append(build.soundTrack(++sounds, pieceEnd));
        else if (roll < 0.85)
            above.prepend(build.textTrack(++texts, pieceEnd));
        else
            above.prepend(build.subtitlesTrack(++subtitles, pieceEnd));
    }
    project.tracks = above;
    if (main)
        project.tracks.append(*main);
    project.tracks += below;
    // People reorder tracks too: now and then one moves.
    if (project.tracks.size() > 1 && build.random.chance(0.2))
        project.tracks.move(build.random.integer(0, int(project.tracks.size()) - 1),
                            build.random.integer(0, int(project.tracks.size()) - 1));
    // Runs after any move, so flags are drawn in the final track order. Only assets that a clip
    // uses enter the project, and one used twice is stored once under its id.
    for (Track &track : project.tracks) {
        build.flags(track);
        for (const Clip &clip : std::as_const(track.clips)) {
            for (const QList<MediaAsset> *kind : {&media.movies, &media.photos, &media.sounds}) {
                for (const MediaAsset &asset : *kind)
                    if (asset.id == clip.assetID)
                        project.assets.insert(asset.id, asset);
            }
        }
    }
    project.clampAudioToTimeline();
    return generated;
}

// Prints what is needed to read a failure: flags only where set and opacity only below 1. Volumes
// and the exact framing are left out; the seed on the first line brings them back.
QString GeneratedProject::description() const
{
    QStringList lines {QStringLiteral("seed %1, %2").arg(seed).arg(rawValue(project.aspect))};
    for (const Track &track : project.tracks) {
        QStringList flags;
        for (const auto &[on, name] :
             {std::pair {track.isMagnetic, "magnetic"}, std::pair {track.isHidden, "hidden"},
              std::pair {track.isMuted, "muted"}, std::pair {track.isSolo, "solo"},
              std::pair {track.isLocked, "locked"}, std::pair {track.ducks, "ducks"}})
            if (on)
                flags << QString::fromLatin1(name);
        if (track.opacity < 1)
            flags << QStringLiteral("opacity %1").arg(track.opacity, 0, 'f', 2);
        QStringList clips;
        for (const Clip &clip : track.clips)
            clips << clipText(clip, project);
        if (track.subtitles) {
            for (const CaptionBar &bar : track.subtitles->bars)
                clips << QStringLiteral("%1–%2 \"%3\"")
                             .arg(bar.start, 0, 'f', 3)
                             .arg(bar.end, 0, 'f', 3)
                             .arg(bar.text);
        }
        lines << QStringLiteral("  %1 [%2]: %3")
                     .arg(track.name, flags.join(QLatin1Char(' ')), clips.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

// Short references to the things of the open project, and back. Numbers are not stored: they
// follow the track and clip lists as they are, so every message points back to `timeline`.
#include "ToolArgs.h"
#include "Toolbox.h"
#include "model/Try.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "model/json/Uuid.h"
#include "model/text/TextTrimming.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// References and names are matched trimmed of blanks and in lower case.
QString keyOf(const QString &reference)
{
    return trimmedSpaceSeparators(reference).toLower();
}

// The length test comes first because a very short key would begin many ids. The id is lowered to
// match the key, which keyOf has lowered already.
bool idBeginsWith(const QUuid &id, const QString &key)
{
    return key.size() >= Toolbox::shortestIDPrefix && uuidText(id).toLower().startsWith(key);
}

// The client sends a value that reads as a number as one, so an id whose shown prefix happens to
// ("01971890", "34003e36") arrives as 1971890 or 3.4003e+40: such a key finds the id whose prefix
// reads as the same number.
bool idReadsAs(const QUuid &id, const std::optional<double> &number)
{
    // Both sides go through toolNumber, so "01971890" and "1971890" give the same double and
    // compare equal. A prefix with a letter that cannot stand in a number reads as nothing and
    // matches no number. `number` is dereferenced below only when `prefix` holds a value, which
    // implies that `number` does too.
    const std::optional<double> prefix = number ? toolNumber(Toolbox::shortID(id)) : std::nullopt;
    return prefix && *prefix == *number;
}

// The one thing an identifier prefix found; more than one is refused, none is `none`.
template<class T>
Result<T> single(const QList<T> &found, const QString &reference, const char *things, Error none)
{
    // The caller builds `none` before the call, even when it turns out not to be needed; it
    // carries the wording for its own kind of thing.
    if (found.size() == 1)
        return found.first();
    if (found.size() > 1)
        return Error {reference
                      + QStringLiteral(" matches several %1; use a longer id.").arg(QLatin1String(things))};
    return none;
}

// The 1-based position after the colon of "v1:3": an optional sign and digits, within 1...count.
std::optional<qsizetype> position(const QString &text, qsizetype count)
{
    // The pattern runs before the conversion because toLongLong by itself tolerates blanks around
    // the digits.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(text).hasMatch())
        return std::nullopt;
    // `ok` catches what the pattern lets through: a run of digits too long for 64 bits. With five
    // elements "+3" gives index 2, while "0" and "6" give nothing; with an empty list no number
    // fits.
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok || number < 1 || number > count)
        return std::nullopt;
    return qsizetype(number - 1);
}

// The track part and the position part of a reference with a colon; the track resolved.
struct Split
{
    Track track;
    QString position;
};

// Expects a key that contains a colon, which resolveClip and resolveBar check before they come
// here. The part before the first colon may be anything resolveTrack takes, a name or an id as
// well as a label. The rest is kept whole, so "v1:2:3" leaves "2:3", which position() refuses. An
// unknown track returns resolveTrack's error, which quotes the track part alone.
Result<Split> splitAtColon(const AppState &state, const QString &key)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    TRY_LET(Track track, Toolbox::resolveTrack(state, key.left(colon)));
    return Split {std::move(track), key.mid(colon + 1)};
}

QString countOf(qsizetype count, const char *singular, const char *plural)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? singular : plural);
}

Result<Toolbox::ClipRef> clipAtPosition(const AppState &state, const QString &key, const QString &reference)
{
    TRY_LET(const Split split, splitAtColon(state, key));
    const Track &track = split.track;
    // Checked before the position, so that a reference such as "s1:3" is answered with the right
    // kind of tool rather than with a count of clips.
    if (track.kind == TrackKind::subtitles)
        return Error {
            track.name
            + QStringLiteral(" holds subtitle bars, not clips; use s-refs with the caption tools.")};
    const std::optional<qsizetype> index = position(split.position, track.clips.size());
    // A position that is not a number ends here as well as one beyond the count. All four texts go
    // into a single arg() call, which replaces the markers in one pass: a track name that itself
    // contains "%3" stays as written.
    if (!index)
        return Error {QStringLiteral("%1 (%2) has %3; %4 is out of range.")
                          .arg(trackLabel(documentState(state).project(), track), track.name,
                               countOf(track.clips.size(), "clip", "clips"), reference)};
    return Toolbox::ClipRef {track, track.clips.at(*index)};
}

Result<Toolbox::BarRef> barAtPosition(const AppState &state, const QString &key, const QString &reference)
{
    TRY_LET(const Split split, splitAtColon(state, key));
    const Track &track = split.track;
    // Tests the subtitles themselves rather than the track's kind, since the bars are read through
    // them just below.
    if (!track.subtitles)
        return Toolbox::notSubtitles(track);
    const QList<CaptionBar> &bars = track.subtitles->bars;
    const std::optional<qsizetype> index = position(split.position, bars.size());
    if (!index)
        return Error {QStringLiteral("%1 has %2 bars; %3 is out of range.")
                          .arg(trackLabel(documentState(state).project(), track),
                               QString::number(bars.size()), reference)};
    return Toolbox::BarRef {track, bars.at(*index)};
}

// The text that orders assets by display name: Unicode scalars of the composed form, so that
// capitals come before small letters and no locale decides.
QList<uint> nameOrder(const MediaAsset &asset)
{
    // Composing first makes an accented letter sort the same whether it is stored as one character
    // or as a letter and a mark. Comparing UCS-4 values also avoids UTF-16 order, where surrogate
    // pairs would come before some characters with lower code points.
    return asset.displayName.normalized(QString::NormalizationForm_C).toUcs4();
}

// A full path must match in its exact case, so it is compared with the trimmed text; a bare file
// name ignores case, so it is compared with the lowered key.
bool isAtLocation(const MediaAsset &asset, const QString &trimmed, const QString &key)
{
    const QString path = asset.url.toLocalFile();
    return path == trimmed || QFileInfo(path).fileName().toLower() == key;
}

Error noAsset(const QString &reference, const QList<MediaAsset> &assets)
{
    QStringList names;
    for (const MediaAsset &asset : assets)
        names.append(asset.displayName);
    const QString listed = assets.isEmpty()
        ? QStringLiteral("none; import one with media_import or give clip_add a path")
        : names.join(QStringLiteral(", "));
    return Error {QStringLiteral("No asset ") + reference + QStringLiteral(". Assets: ") + listed
                  + QLatin1Char('.')};
}

} // namespace

QString Toolbox::trackList(const AppState &state)
{
    QStringList entries;
    for (const Track &track : documentState(state).project().tracks)
        entries.append(trackLabel(documentState(state).project(), track) + QLatin1Char(' ') + track.name);
    return entries.join(QStringLiteral(", "));
}

// Tries labels, then names, then ids, each in a pass of its own over the tracks. A track that
// happens to be named "v2" therefore cannot hide the track whose label is v2. Among equal names
// the first track in the list wins; only an id prefix that fits several tracks is refused.
Result<Track> Toolbox::resolveTrack(const AppState &state, const QString &reference)
{
    const QString key = keyOf(reference);
    const QList<Track> &tracks = documentState(state).project().tracks;
    for (const Track &track : tracks) {
        if (trackLabel(documentState(state).project(), track) == key)
            return track;
    }
    for (const Track &track : tracks) {
        if (track.name.toLower() == key)
            return track;
    }
    QList<Track> found;
    const std::optional<double> number = toolNumber(key);
    for (const Track &track : tracks) {
        // One test with two alternatives, so a track that satisfies both is still added once and
        // does not look ambiguous to single().
        if (idBeginsWith(track.id, key) || idReadsAs(track.id, number))
            found.append(track);
    }
    return single(found, reference, "tracks",
                  Error {QStringLiteral("No track ") + reference + QStringLiteral(". Tracks: ")
                         + trackList(state) + QLatin1Char('.')});
}

Result<Toolbox::ClipRef> Toolbox::resolveClip(const AppState &state, const QString &reference)
{
    const QString key = keyOf(reference);
    if (key.contains(QLatin1Char(':')))
        return clipAtPosition(state, key, reference);
    const std::optional<double> number = toolNumber(key);
    // A number passes at any length, because an id sent as a number may have lost its leading
    // zeros: "01971890" arrives as seven digits. Other short keys are answered with the expected
    // form instead of a search.
    if (key.size() < Toolbox::shortestIDPrefix && !number)
        return Error {QStringLiteral("Clip refs look like v1:2 or an 8-character id, not ") + reference
                      + QLatin1Char('.')};
    QList<ClipRef> found;
    // Ids are looked up across all the tracks, and each hit keeps the track it was found on, so
    // the caller gets the same pair as from a "v1:2" reference.
    for (const Track &track : documentState(state).project().tracks) {
        for (const Clip &clip : track.clips) {
            if (idBeginsWith(clip.id, key) || idReadsAs(clip.id, number))
                found.append({track, clip});
        }
    }
    return single(found, reference, "clips",
                  Error {QStringLiteral("No clip ") + reference
                         + QStringLiteral(". Read `timeline` for the current refs.")});
}

QString Toolbox::canvasChoices()
{
    return QStringLiteral("Use 9:16, 16:9, 1:1 or 4:5.");
}

Result<void> Toolbox::existingFolder(const QString &folder)
{
    // isDir follows symbolic links, so a link to a folder passes. exists() is asked afterwards
    // only to choose between the two messages.
    const QFileInfo place(folder);
    if (place.isDir())
        return {};
    if (place.exists())
        return Error {folder + QStringLiteral(" is a file, not a folder.")};
    return Error {QStringLiteral("The folder ") + folder + QStringLiteral(" does not exist.")};
}

Error Toolbox::notSubtitles(const Track &track)
{
    return Error {track.name + QStringLiteral(" is not a subtitles track.")};
}

// Follows the same steps as resolveClip, but looks through the subtitle tracks alone.
Result<Toolbox::BarRef> Toolbox::resolveBar(const AppState &state, const QString &reference)
{
    const QString key = keyOf(reference);
    if (key.contains(QLatin1Char(':')))
        return barAtPosition(state, key, reference);
    const std::optional<double> number = toolNumber(key);
    if (key.size() < Toolbox::shortestIDPrefix && !number)
        return Error {QStringLiteral("Bar refs look like s1:3 or an 8-character id, not ") + reference
                      + QLatin1Char('.')};
    QList<BarRef> found;
    for (const Track &track : documentState(state).project().subtitleTracks()) {
        if (!track.subtitles)
            continue;
        for (const CaptionBar &bar : track.subtitles->bars) {
            if (idBeginsWith(bar.id, key) || idReadsAs(bar.id, number))
                found.append({track, bar});
        }
    }
    return single(found, reference, "bars",
                  Error {QStringLiteral("No subtitle bar ") + reference + QLatin1Char('.')});
}

Result<MediaAsset> Toolbox::resolveAsset(const AppState &state, const QString &reference)
{
    const QString trimmed = trimmedSpaceSeparators(reference);
    const QString key = trimmed.toLower();
    // The sorted list settles which asset wins when several match: "Clip.mov" comes before
    // "clip.mov", and two assets with the same name are ordered by id. The same order is used for
    // the names in the error.
    const QList<MediaAsset> assets = Toolbox::assetsByName(documentState(state).project());
    for (const MediaAsset &asset : assets) {
        if (asset.displayName.toLower() == key)
            return asset;
    }
    // Runs after all display names have been tried, so a name wins over another asset's file name.
    for (const MediaAsset &asset : assets) {
        if (isAtLocation(asset, trimmed, key))
            return asset;
    }
    QList<MediaAsset> found;
    const std::optional<double> number = toolNumber(key);
    for (const MediaAsset &asset : assets) {
        if (idBeginsWith(asset.id, key) || idReadsAs(asset.id, number))
            found.append(asset);
    }
    // Several matches on an id prefix end in the same answer as none, the list of asset names.
    if (found.size() == 1)
        return found.first();
    return noAsset(reference, assets);
}

QList<MediaAsset> Toolbox::assetsByName(const Project &project)
{
    // The sort key is worked out once per asset and stored beside it, rather than normalized again
    // in each comparison.
    QList<std::pair<QList<uint>, MediaAsset>> keyed;
    for (const MediaAsset &asset : project.assets)
        keyed.append({nameOrder(asset), asset});
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        // The id breaks ties between equal names. std::sort does not keep the order of equal
        // elements, so without it their places would not be settled.
        return uuidText(a.second.id) < uuidText(b.second.id);
    });
    QList<MediaAsset> sorted;
    for (const auto &entry : keyed)
        sorted.append(entry.second);
    return sorted;
}

// Placeholders ("slots"): adding, naming and noting them, the one under the playhead, filling one
// with a clip dragged onto it, and the replacement question both this and the import ask.

#include "PlaceholderCommands.h"

#include "AppState.h"
#include "Preview.h"
#include "TrackCommands.h"
#include "model/TextTrimming.h"
#include "model/TimelineTolerances.h"
#include "viewer/PlayerController.h"

#include <QPointer>

namespace {

constexpr double kPlaceholderLength = 3.0;

// Names need not be unique: the count of slots anywhere in the project, plus one.
QString nextPlaceholderName(const Project &project)
{
    qsizetype count = 0;
    for (const Clip &clip : project.allClips())
        count += clip.placeholderName ? 1 : 0;
    // No slots give "Placeholder"; two give "Placeholder 3", even when a slot of that name is
    // already there.
    return count == 0 ? QStringLiteral("Placeholder")
                      : QStringLiteral("Placeholder ") + QString::number(count + 1);
}

// Null when the project has no such clip. The pointer leads into the given project's own lists, so
// changing that project can leave it dangling.
const Clip *clipIn(const Project &project, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    return at ? &project.tracks[at->track].clips[at->clip] : nullptr;
}

const Track *trackOf(const Project &project, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    return at ? &project.tracks[at->track] : nullptr;
}

} // namespace

Result<void> addPlaceholder(AppState &state, const std::optional<QUuid> &trackID, std::optional<double> time)
{
    const Project &current = state.project();
    // An unknown track id falls back to the active track, as if none had been given; a track that
    // is neither video nor audio gives way to the preferred video track.
    std::optional<Track> chosen
        = trackID && current.track(*trackID) ? *current.track(*trackID) : state.activeTrackValue();
    if (!chosen || (chosen->kind != TrackKind::video && chosen->kind != TrackKind::audio)) {
        const Track *preferred = current.preferredTrack(TrackKind::video);
        chosen = preferred ? std::optional<Track>(*preferred) : std::nullopt;
    }
    if (!chosen)
        return Error {QStringLiteral("Add a video or audio track first.")};
    if (chosen->isLocked)
        return lockedRefusal(&*chosen);
    // Placing works on a copy, so a refusal for lack of room leaves the open project as it was.
    Project next = current;
    const Clip clip = Clip::newPlaceholder(nextPlaceholderName(current), kPlaceholderLength);
    if (!next.place(clip, chosen->id, time.value_or(preview(state).player.currentTime())))
        return Error {QStringLiteral("No room on ") + chosen->name
                      + QStringLiteral(" for a placeholder here.")};
    state.commit(next, QStringLiteral("Add Placeholder"), std::nullopt, true);
    // Selected after the commit, since the clip is in the state's project only from then on.
    state.select(clip.id);
    return {};
}

void renamePlaceholder(AppState &state, const QUuid &clipID, const QString &name)
{
    const QString trimmed = trimmedSpaceSeparators(name);
    const Clip *clip = clipIn(state.project(), clipID);
    // An unchanged name returns here as well, so it makes no step.
    if (trimmed.isEmpty() || !clip || !clip->placeholderName || *clip->placeholderName == trimmed)
        return;
    Project next = state.project();
    next.updateClip(clipID, [&](Clip &c) { c.placeholderName = trimmed; });
    state.commit(next, QStringLiteral("Rename Placeholder"), std::nullopt, false);
}

void setPlaceholderNote(AppState &state, const QUuid &clipID, const QString &note)
{
    const QString trimmed = note.trimmed();
    const Clip *clip = clipIn(state.project(), clipID);
    // A missing note counts as an empty one, so clearing a slot that has no note makes no step.
    if (!clip || !clip->placeholderName || clip->placeholderNote.value_or(QString()) == trimmed)
        return;
    Project next = state.project();
    next.updateClip(clipID, [&](Clip &c) {
        // An empty note is stored as none, which keeps a single form for a slot without a note.
        c.placeholderNote = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    });
    state.commit(next, QStringLiteral("Edit Slot Note"), std::nullopt, false);
}

std::optional<QString> currentPlaceholder(const AppState &state)
{
    const std::optional<Project::VisibleClip> shown
        = state.project().topVideoClip(preview(state).currentTime());
    // Empty both when nothing is shown and when the clip on top has no placeholder name.
    return shown ? shown->clip.placeholderName : std::nullopt;
}

QCoro::Task<Result<void>> replacePlaceholder(AppState &state, QUuid placeholderID, QUuid sourceClipID)
{
    const Project &current = state.project();
    // The pointers below lead into the live project and serve only up to the question; after the
    // wait the clips and tracks are looked up again by id.
    const Clip *slot = clipIn(current, placeholderID);
    const Clip *source = clipIn(current, sourceClipID);
    if (!slot || !slot->isPlaceholder() || !source || source->isPlaceholder() || source->isText())
        co_return Result<void> {};
    const Track *slotTrack = trackOf(current, placeholderID);
    const Track *sourceTrack = trackOf(current, sourceClipID);
    const auto asset = current.assets.constFind(source->assetID);
    // A clip can fill a slot only on a track of the same kind, and only while its asset is in the
    // project; otherwise the drop ends without a message.
    if (slotTrack->kind != sourceTrack->kind || asset == current.assets.constEnd())
        co_return Result<void> {};
    if (slotTrack->isLocked || sourceTrack->isLocked)
        co_return lockedRefusal(slotTrack->isLocked ? slotTrack : sourceTrack);

    ReplaceQuestion question {
        *slot, state.clipTitle(*slot), *asset, false, state.clipTitle(*source), source->length(), false};
    // The tolerance keeps rounding from counting as too short: for a 3-second slot, a 2-second
    // clip is shorter, one of 3 seconds is not.
    question.shorter = question.length + kTimeTolerance < slot->length();
    QPointer<AppState> self(&state);
    const ReplaceChoice choice = co_await askReplacement(state, question);
    if (!self || choice == ReplaceChoice::cancel)
        co_return Result<void> {};

    // The project may have changed while the question was open: the move works on the one now,
    // and only while the source can still leave its place.
    Project next = state.project();
    const Clip *moving = clipIn(next, sourceClipID);
    const Track *slotTrackNow = trackOf(next, placeholderID);
    if (!moving || trackOf(next, sourceClipID)->isLocked || !slotTrackNow || slotTrackNow->isLocked)
        co_return Result<void> {};
    // Copied out first, because removeClip() takes away the entry that `moving` points to.
    const Clip taken = *moving;
    next.removeClip(sourceClipID);
    // The removal so far touched only the copy, so a failed replacement leaves the source clip
    // where it was.
    if (!next.replaceClip(placeholderID, taken, choice == ReplaceChoice::fill))
        co_return Result<void> {};
    state.commit(next, QStringLiteral("Replace Placeholder"), std::nullopt, true);
    state.select(placeholderID);
    co_return Result<void> {};
}

QCoro::Task<ReplaceChoice> askReplacement(AppState &state, ReplaceQuestion question)
{
    const std::optional<ReplaceAlert> alert = replacementAlert(question);
    // No alert means the answer is plain, so the task ends with shorten and opens no dialog.
    if (!alert)
        co_return ReplaceChoice::shorten;
    const int button = co_await state.dialogs().alert(alert->request);
    co_return alert->answer(button);
}

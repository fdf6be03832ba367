// Placeholders ("slots"): adding, naming and noting them, the one under the playhead, filling one
// with a clip dragged onto it, and the replacement question both this and the import ask.

#include "media/clips/PlaceholderCommands.h"

#include "editor/commands/TimelineLimits.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StatePointer.h"
#include "media/clips/ReplaceCommand.h"
#include "model/Try.h"
#include "model/project/TimelineTolerances.h"
#include "model/text/TextTrimming.h"

namespace {

// Names need not be unique: the count of slots anywhere in the project, plus one.
QString nextPlaceholderName(const Project &project)
{
    // With two slots in the project the next is "Placeholder 3"; delete one of them and the count
    // is 1, so "Placeholder 2" may come up a second time.
    qsizetype count = 0;
    for (const Clip &clip : project.allClips())
        count += clip.placeholderName ? 1 : 0;
    return count == 0 ? QStringLiteral("Placeholder")
                      : QStringLiteral("Placeholder ") + QString::number(count + 1);
}

// Null when the project has no such clip. The pointer reaches into the project's own lists, so use
// it before that project changes or goes away.
const Clip *clipIn(const Project &project, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    return at ? &project.tracks[at->track].clips[at->clip] : nullptr;
}

bool holdsMedia(const Track &track)
{
    return track.kind == TrackKind::video || track.kind == TrackKind::audio;
}

} // namespace

// Reads the project and the active track from the state and leaves the choice to the overload
// below, which needs no state.
Result<Track> placeholderTrack(const AppState &state, const std::optional<QUuid> &trackID, NamedTrack named)
{
    return placeholderTrack(documentState(state).project(), trackID, selectionState(state).activeTrackValue(),
                            named);
}

Result<Track> placeholderTrack(const Project &current, const std::optional<QUuid> &trackID,
                               const std::optional<Track> &active, NamedTrack named)
{
    // An id the project does not know gives null just as no id does, so it is not refused here but
    // falls through to the defaults.
    const Track *given = trackID ? current.track(*trackID) : nullptr;
    if (named == NamedTrack::required && given && !holdsMedia(*given))
        return Error {QStringLiteral("Placeholders go on video or audio tracks.")};
    std::optional<Track> chosen = given ? std::optional(*given) : std::nullopt;
    if (!chosen && named == NamedTrack::hint)
        chosen = active;
    // A track of the wrong kind that got this far, such as an active text track, is swapped for
    // the preferred video track instead of being refused.
    if (!chosen || !holdsMedia(*chosen)) {
        const Track *preferred = current.preferredTrack(TrackKind::video);
        chosen = preferred ? std::optional<Track>(*preferred) : std::nullopt;
    }
    if (!chosen)
        return Error {refusal::NoMediaTrack {}};
    // The lock is checked after the choice: a locked track that was chosen is refused, and no
    // other track is tried in its place.
    TRY(requireUnlocked(current, *chosen));
    return *chosen;
}

Result<ProjectEdit<Placement>> placeholderAddedProject(const Project &project, const NewPlaceholder &slot,
                                                       const std::optional<Track> &active)
{
    TRY_LET(const Track chosen, placeholderTrack(project, slot.trackID, active, slot.named));
    // The end is that of the chosen track, so the track has to be settled first.
    const double time = slot.time.value_or(chosen.end());
    Project next = project;
    // The default name counts the slots of the project before this one joins, so the first slot is
    // plain "Placeholder".
    const Clip clip = Clip::newPlaceholder(slot.name.value_or(nextPlaceholderName(project)), slot.length);
    if (!next.place(clip, chosen.id, time))
        return Error {refusal::NoRoom {refusal::NoRoom::For::placeholder, chosen.name, time}};
    // Checked once the clip is placed, since place() may land it at another start than `time` and
    // its real end is known only now.
    TRY(endsWithinTimeline(next, clip.id));
    next.clampAudioToTimeline();
    // Reports the time asked for, not the landing place; whoever wants to know whether the clip
    // was shifted has to compare the two.
    return ProjectEdit<Placement> {std::move(next), Placement {clip.id, time}};
}

Result<Placement> addPlaceholder(AppState &state, const NewPlaceholder &slot)
{
    TRY_LET(const Placement made,
            documentState(state).commitEdit(placeholderAddedProject(documentState(state).project(), slot,
                                                                    selectionState(state).activeTrackValue()),
                                            QStringLiteral("Add Placeholder"), std::nullopt, true));
    // Reached only when the commit went through: a refusal returns above and leaves the selection
    // as it was.
    selectionState(state).select(made.clipID);
    return made;
}

Result<void> addPlaceholder(AppState &state, const std::optional<QUuid> &trackID, std::optional<double> time)
{
    NewPlaceholder slot;
    slot.trackID = trackID;
    // Always filled in, so the end-of-track default of NewPlaceholder does not apply on this road.
    // Length and `named` keep their defaults: 3 seconds, and the track as a hint.
    slot.time = time.value_or(state.ports().media.playheadTime(state));
    TRY(addPlaceholder(state, slot));
    return {};
}

void renamePlaceholder(AppState &state, const QUuid &clipID, const QString &name)
{
    const QString trimmed = trimmedSpaceSeparators(name);
    const Clip *clip = clipIn(documentState(state).project(), clipID);
    // An empty name keeps the old one, and an unchanged name returns before the commit, so neither
    // leaves a step to undo.
    if (trimmed.isEmpty() || !clip || !clip->placeholderName || *clip->placeholderName == trimmed)
        return;
    Project next = documentState(state).project();
    next.updateClip(clipID, [&](Clip &c) { c.placeholderName = trimmed; });
    documentState(state).commitEdit(next, QStringLiteral("Rename Placeholder"), std::nullopt, false);
}

void setPlaceholderNote(AppState &state, const QUuid &clipID, const QString &note)
{
    const QString trimmed = note.trimmed();
    const Clip *clip = clipIn(documentState(state).project(), clipID);
    // A missing note compares as empty text, so clearing a slot that has no note commits nothing.
    if (!clip || !clip->placeholderName || clip->placeholderNote.value_or(QString()) == trimmed)
        return;
    Project next = documentState(state).project();
    next.updateClip(clipID, [&](Clip &c) {
        // Blank text is stored as no note at all, so there is one form of "no note": "  intro "
        // becomes "intro", and "   " removes the note.
        c.placeholderNote = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    });
    documentState(state).commitEdit(next, QStringLiteral("Edit Slot Note"), std::nullopt, false);
}

std::optional<QString> currentPlaceholder(const AppState &state, double playhead)
{
    // Only the topmost clip counts: a regular clip lying over a slot hides it, and the answer is
    // then empty, as it is where no clip is shown.
    const std::optional<Project::VisibleClip> shown
        = documentState(state).project().topVideoClip(overlayMoment(playhead));
    return shown ? shown->clip.placeholderName : std::nullopt;
}

// The ids are taken by value because the coroutine may still be waiting for its answer when the
// caller's own variables are gone.
QCoro::Task<Result<void>> replacePlaceholder(AppState &state, QUuid placeholderID, QUuid sourceClipID)
{
    const Project &current = documentState(state).project();
    const Clip *slot = clipIn(current, placeholderID);
    const Clip *source = clipIn(current, sourceClipID);
    ClipReplacement replacement {placeholderID, sourceClipID, false};
    if (!slot || !slot->isPlaceholder())
        co_return Result<void> {};
    // Also what makes `source` usable below: a source that is not in the project is refused here,
    // before the pointer is followed.
    CO_TRY(mayReplace(current, replacement));
    // The question names the source's file.
    const auto asset = current.assets.constFind(source->assetID);
    if (asset == current.assets.constEnd())
        co_return Result<void> {};

    // The question holds copies of the slot and the media, because the pointers above may no
    // longer be valid once the wait is over.
    ReplaceQuestion question {*slot, documentState(state).clipTitle(*slot),   *asset,
                              false, documentState(state).clipTitle(*source), source->length(),
                              false};
    // A source that falls short by no more than kTimeTolerance counts as long enough, so rounding
    // alone does not bring up the length question.
    question.shorter = question.length + kTimeTolerance < slot->length();
    // Taken before the wait: the state may be destroyed while the dialog is open, and `state` must
    // not be touched until `self` has been tested.
    StatePointer self(&state);
    const ReplaceChoice choice = co_await askReplacement(state, question);
    if (!self || choice == ReplaceChoice::cancel)
        co_return Result<void> {};

    // The project may have changed while the question was open: the command works on the one now.
    replacement.fill = choice == ReplaceChoice::fill;
    // Runs the rules again on the present project, so a slot or source deleted during the question
    // is refused here.
    CO_TRY(replaceClip(state, replacement));
    selectionState(state).select(placeholderID);
    co_return Result<void> {};
}

QCoro::Task<ReplaceChoice> askReplacement(AppState &state, ReplaceQuestion question)
{
    const std::optional<ReplaceAlert> alert = replacementAlert(question);
    // No alert means the answer is plain. `shorten` then stands for a replacement without filler,
    // also when the source is long enough and nothing gets shorter.
    if (!alert)
        co_return ReplaceChoice::shorten;
    const int button = co_await editorServices(state).dialogs().alert(alert->request);
    co_return alert->answer(button);
}

// Placeholders ("slots"): adding, naming and noting them, the one under the playhead, filling one
// with a clip dragged onto it, and the replacement question both this and the import ask.

#include "AppState.h"
#include "model/TextTrimming.h"

#include "model/TimelineTolerances.h"
#include "viewer/PlayerController.h"

#include <QPointer>

namespace {

constexpr double kPlaceholderLength = 3.0;

Clip newPlaceholder(const QString &name)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = Clip::placeholderAssetID;
    clip.sourceEnd = kPlaceholderLength;
    clip.placeholderName = name;
    return clip;
}

// Names need not be unique: the count of slots anywhere in the project, plus one.
QString nextPlaceholderName(const Project &project)
{
    qsizetype count = 0;
    for (const Clip &clip : project.allClips())
        count += clip.placeholderName ? 1 : 0;
    return count == 0 ? QStringLiteral("Placeholder")
                      : QStringLiteral("Placeholder ") + QString::number(count + 1);
}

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

void AppState::addPlaceholder(const std::optional<QUuid> &trackID, std::optional<double> time)
{
    const Project &current = project();
    std::optional<Track> chosen
        = trackID && current.track(*trackID) ? *current.track(*trackID) : activeTrackValue();
    if (!chosen || (chosen->kind != TrackKind::video && chosen->kind != TrackKind::audio)) {
        const Track *preferred = current.preferredTrack(TrackKind::video);
        chosen = preferred ? std::optional<Track>(*preferred) : std::nullopt;
    }
    if (!chosen) {
        errorMessage.set(QStringLiteral("Add a video or audio track first."));
        return;
    }
    if (chosen->isLocked) {
        lockedMessage(&*chosen);
        return;
    }
    Project next = current;
    const Clip clip = newPlaceholder(nextPlaceholderName(current));
    if (!next.place(clip, chosen->id, time.value_or(m_player->currentTime()))) {
        errorMessage.set(QStringLiteral("No room on ") + chosen->name
                         + QStringLiteral(" for a placeholder here."));
        return;
    }
    commit(next, QStringLiteral("Add Placeholder"), std::nullopt, true);
    select(clip.id);
}

void AppState::renamePlaceholder(const QUuid &clipID, const QString &name)
{
    const QString trimmed = trimmedSpaceSeparators(name);
    const Clip *clip = clipIn(project(), clipID);
    if (trimmed.isEmpty() || !clip || !clip->placeholderName || *clip->placeholderName == trimmed)
        return;
    Project next = project();
    next.updateClip(clipID, [&](Clip &c) { c.placeholderName = trimmed; });
    commit(next, QStringLiteral("Rename Placeholder"), std::nullopt, false);
}

void AppState::setPlaceholderNote(const QUuid &clipID, const QString &note)
{
    const QString trimmed = note.trimmed();
    const Clip *clip = clipIn(project(), clipID);
    if (!clip || !clip->placeholderName || clip->placeholderNote.value_or(QString()) == trimmed)
        return;
    Project next = project();
    next.updateClip(clipID, [&](Clip &c) {
        c.placeholderNote = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    });
    commit(next, QStringLiteral("Edit Slot Note"), std::nullopt, false);
}

std::optional<QString> AppState::currentPlaceholder() const
{
    const std::optional<Project::VisibleClip> shown = project().topVideoClip(currentTime());
    return shown ? shown->clip.placeholderName : std::nullopt;
}

QCoro::Task<> AppState::replacePlaceholder(QUuid placeholderID, QUuid sourceClipID)
{
    const Project &current = project();
    const Clip *slot = clipIn(current, placeholderID);
    const Clip *source = clipIn(current, sourceClipID);
    if (!slot || !slot->isPlaceholder() || !source || source->isPlaceholder() || source->isText())
        co_return;
    const Track *slotTrack = trackOf(current, placeholderID);
    const Track *sourceTrack = trackOf(current, sourceClipID);
    const auto asset = current.assets.constFind(source->assetID);
    if (slotTrack->kind != sourceTrack->kind || asset == current.assets.constEnd())
        co_return;
    if (slotTrack->isLocked || sourceTrack->isLocked) {
        lockedMessage(slotTrack->isLocked ? slotTrack : sourceTrack);
        co_return;
    }

    ReplaceQuestion question {*slot, clipTitle(*slot), *asset, false, clipTitle(*source), source->length(),
                              false};
    question.shorter = question.length + kTimeTolerance < slot->length();
    QPointer<AppState> self(this);
    const ReplaceChoice choice = co_await askReplacement(question);
    if (!self || choice == ReplaceChoice::cancel)
        co_return;

    // The project may have changed while the question was open: the move works on the one now,
    // and only while the source can still leave its place.
    Project next = project();
    const Clip *moving = clipIn(next, sourceClipID);
    const Track *slotTrackNow = trackOf(next, placeholderID);
    if (!moving || trackOf(next, sourceClipID)->isLocked || !slotTrackNow || slotTrackNow->isLocked)
        co_return;
    const Clip taken = *moving;
    next.removeClip(sourceClipID);
    if (!next.replaceClip(placeholderID, taken, choice == ReplaceChoice::fill))
        co_return;
    commit(next, QStringLiteral("Replace Placeholder"), std::nullopt, true);
    select(placeholderID);
}

QCoro::Task<ReplaceChoice> AppState::askReplacement(ReplaceQuestion question)
{
    const std::optional<ReplaceAlert> alert = replacementAlert(question);
    if (!alert)
        co_return ReplaceChoice::shorten;
    const int button = co_await dialogs().alert(alert->request);
    co_return alert->answer(button);
}

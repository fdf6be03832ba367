/*
 * Decides whether a replacement needs a question and words the alert for it. A source that is too
 * short gets a choice of lengths, a regular clip gets a plain confirmation, and other cases get no
 * alert. Each alert lists its answers in the order of its buttons, and ReplaceAlert::answer()
 * looks the pressed button up by index. Nothing here shows a dialog or changes a project.
 */
#include "media/clips/ReplaceQuestion.h"

#include "model/project/TimelineTolerances.h"
#include "model/text/TimeFormat.h"

namespace {

QString quoted(const QString &text)
{
    return QStringLiteral("“") + text + QStringLiteral("”");
}

// "file" when the source is a whole file under its own name, "clip" for a part of one or a clip
// renamed on the timeline.
QString sourceWord(const ReplaceQuestion &question)
{
    const MediaAsset &file = question.file;
    // The lengths must match exactly: from a file of 10 seconds, a source of 10 under the file's
    // own name is a "file", one of 4 a "clip". An image is measured against kImageSourceLength
    // instead of its duration.
    const bool whole = file.kind == MediaKind::image ? question.length == kImageSourceLength
                                                     : question.length == file.duration;
    return whole && question.sourceName == file.displayName ? QStringLiteral("file") : QStringLiteral("clip");
}

ReplaceAlert lengthAlert(const ReplaceQuestion &question, const QString &word, const QString &clipLength)
{
    const QString sourceLength = TimeFormat::timecode(question.length, true);
    ReplaceAlert alert;
    // A slot is there to be filled, so its title states the problem; for a regular clip the title
    // asks whether to replace it.
    alert.request.title = question.clip.isPlaceholder()
        ? quoted(question.sourceName) + QStringLiteral(" is shorter than the slot ")
            + quoted(question.clipName) + QStringLiteral(".")
        : QStringLiteral("Replace ") + quoted(question.clipName) + QStringLiteral(" with the shorter ")
            + quoted(question.sourceName) + QStringLiteral("?");
    alert.request.message = quoted(question.clipName) + QStringLiteral(" runs ") + clipLength
        + QStringLiteral("; the ") + word + QStringLiteral(" runs ") + sourceLength
        + QStringLiteral(". Use the ") + word
        + QStringLiteral("'s own length, or fill what is left with a slot.");
    alert.request.buttons
        = {QStringLiteral("Use ") + sourceLength, QStringLiteral("Fill the Rest"), QStringLiteral("Cancel")};
    alert.request.cancelButton = 2;
    // Same order as the buttons: 0 shortens, 1 fills. Button 2 lies past the end of the list and
    // so reads as cancel; a new button needs its answer at the same index.
    alert.answers = {ReplaceChoice::shorten, ReplaceChoice::fill};
    return alert;
}

ReplaceAlert confirmationAlert(const ReplaceQuestion &question, const QString &word,
                               const QString &clipLength)
{
    ReplaceAlert alert;
    alert.request.title = QStringLiteral("Replace ") + quoted(question.clipName) + QStringLiteral(" with ")
        + quoted(question.sourceName) + QStringLiteral("?");
    // The starting point is mentioned for a whole file only, since a clip brings its own part of
    // the file.
    alert.request.message = QStringLiteral("The ") + word
        + QStringLiteral(" takes this clip's spot and length (") + clipLength + QStringLiteral(")")
        + (word == QStringLiteral("file") ? QStringLiteral(", starting from its beginning") : QString())
        + QStringLiteral(". You can undo this.");
    alert.request.buttons = {QStringLiteral("Replace"), QStringLiteral("Cancel")};
    alert.request.cancelButton = 1;
    // `shorten` here means a replacement without filler; the source is long enough, so the clip
    // keeps its length.
    alert.answers = {ReplaceChoice::shorten};
    return alert;
}

} // namespace

std::optional<ReplaceAlert> replacementAlert(const ReplaceQuestion &question)
{
    const QString word = sourceWord(question);
    const QString clipLength
        = TimeFormat::timecode(question.clip.sourceEnd - question.clip.sourceStart, true);
    // Comes first, so a short source asks even for a slot or for a source the user picked for this
    // very clip.
    if (question.shorter)
        return lengthAlert(question, word, clipLength);
    if (question.clip.isPlaceholder() || question.explicit_)
        return std::nullopt;
    return confirmationAlert(question, word, clipLength);
}

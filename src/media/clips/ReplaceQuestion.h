#pragma once

// The one question asked before a slot or clip is filled with a source: by a clip dragged onto a
// slot and by a file imported into one. It is asked only when the answer is not obvious: a shorter
// source always asks (use its own length or fill the rest with a slot), a source long enough for a
// regular clip asks for confirmation unless the user picked it for that very clip.

#include "model/project/Clip.h"
#include "model/project/MediaAsset.h"
#include "platform/dialogs/DialogService.h"

#include <QList>
#include <QString>

#include <optional>

enum class ReplaceChoice { cancel, shorten, fill };

struct ReplaceQuestion
{
    // The slot or clip as it stands before the replacement.
    Clip clip;
    QString clipName;
    // The media that would go in.
    MediaAsset file;
    // The source's length plus the fit tolerance is less than the clip's length.
    bool shorter = false;
    QString sourceName;
    // Seconds the source offers.
    double length = 0;
    // The user picked this source for this clip in the replace panel.
    bool explicit_ = false;
};

// The alert to show and the answer each of its buttons gives; any other button cancels.
struct ReplaceAlert
{
    AlertRequest request;
    QList<ReplaceChoice> answers;

    ReplaceChoice answer(int button) const { return answers.value(button, ReplaceChoice::cancel); }
};

// The alert the question needs, or none when the answer is `shorten` without asking.
std::optional<ReplaceAlert> replacementAlert(const ReplaceQuestion &question);

#pragma once

// Replacing what a clip plays while it keeps its id, its start and its note: with a file, from its
// start, or with a clip of the timeline, which leaves its own spot and brings its source window,
// level and framing. The window's drop of a clip on a slot, the import's fill of a slot and the
// command line's clip_replace all make it here, and its rules are here once, in this order:
// - the target is a media clip or a placeholder, not a text, on an unlocked track;
// - a file must be able to play on the target's track (MediaFit.h);
// - a clip must be a media clip on an unlocked track of the target's kind, and not the target;
// - the model swaps the media in (Project::replaceClip()): a shorter source shortens the target,
//   and with `fill` what it leaves becomes a placeholder after it.
// A target or source that cannot take part is refusal::PassedOver: the command line names it, the
// window passes over it without a word (its drop and its import offer none, so one met there was
// changed meanwhile). A locked track is refused on every road. A refusal leaves the project as it
// was.
//
// Threads: main thread for the command; the rules are plain functions over values.

#include "model/Result.h"
#include "model/project/Project.h"

#include <QUuid>

#include <variant>

class AppState;

struct ClipReplacement
{
    QUuid targetID;
    // A file's media, which joins the project's media when the project lacks it, or the id of a
    // clip of the timeline.
    std::variant<MediaAsset, QUuid> source;
    // Keeps what a shorter source leaves of the target as a placeholder after it.
    bool fill = false;
};

struct ReplacedProject
{
    Project project;
    Project::Replacement made;
};

// Whether the target may take a source at all, the first of mayReplace()'s rules: the command
// line asks it before a file is imported, which would be a step of its own.
Result<void> mayReplaceTarget(const Project &project, const QUuid &targetID);
// Whether the replacement may be made.
Result<void> mayReplace(const Project &project, const ClipReplacement &replacement);
// The project with the replacement made.
Result<ReplacedProject> replacedProject(Project project, const ClipReplacement &replacement);
// Commits replacedProject() as "Replace Placeholder" for a slot, else "Replace Clip", with a
// rebuild. The selection is the caller's.
Result<Project::Replacement> replaceClip(AppState &state, const ClipReplacement &replacement);

#pragma once

// The composition of the open project, kept from one edit to the next. An update compares the
// project with the one the kept build was made from and does only the work the differences call
// for, so an edit costs what it touches rather than what the project holds:
// - timing or media of clips (a clip placed, moved, trimmed, slipped, replaced or removed): the
//   changed tracks' composition tracks laid again and the stretches cut again where their clips
//   changed (CompositionBuilder::retime()), the player then loading the build anew (texts and
//   captions, which the composition does not play, leave it alone); a whole build where that
//   cannot give what one would (the timeline's length changed, say);
// - tracks or media (a track added, removed, hidden or shown, the canvas, a newer entry in the
//   asset store): a whole build;
// - framing or a track's opacity: the changed track's layer in the instructions its changed clips
//   span, every other instruction kept as it was;
// - levels (a clip's or a track's volume, mute, ducking): the changed tracks' sound lanes of the
//   audio mix; every track's when solo or the duck ranges change;
// - anything else (names, texts, captions, locks): nothing.
// Whatever the road, the kept build equals a whole build of the same project over the same store.
//
// Threads: main thread, like the asset store it reads.
// Failure: as the builder's; a partial update that finds the build not shaped as the project says
// recomputes that part whole.

#include "model/project/Project.h"
#include "render/composition/BuiltComposition.h"
#include "render/composition/CompositionBuilder.h"
#include "render/media/AssetStore.h"

#include <optional>

class CompositionKeeper
{
public:
    // What an update changed, for the player playing the build.
    struct Update
    {
        // The build was made anew, or there is none: the player loads it whole.
        bool whole = false;
        // Otherwise the parts replaced in place; neither when nothing the build reads changed.
        bool audioMix = false;
        bool picture = false;
    };

    // Brings the kept build up to `project` over `assets`, building whole where it must.
    Update update(const Project &project, const AssetStore &assets);
    // The same without touching the composition: nothing, changing nothing, when the timing or the
    // media of `project` differ from the build's.
    std::optional<Update> updateInPlace(const Project &project, const AssetStore &assets);
    // Replace the build's audio mix or video composition with those of `project` against the
    // build's track tables, whatever else differs; the next update then builds whole.
    void replaceAudioMix(const Project &project);
    void replacePicture(const Project &project, const AssetStore &assets);

    // None while the project has nothing to play.
    const std::optional<BuiltComposition> &built() const { return m_built; }

private:
    void buildWhole(const Project &project, const AssetStore &assets);
    std::optional<BuiltComposition> m_built;
    // What the build was made from; none before the first build and after a replacement.
    std::optional<Project> m_project;
    quint64 m_assetsGeneration = 0;
    QList<CompositionBuilder::DuckRange> m_duckRanges;
};

/*
 * Keeps a table of uses per track and adds the tables up: one track playing an asset twice and
 * another playing it once give 3.
 */
#include "workspace/media/AssetUses.h"

IDHash<int> AssetUses::count(const Project &project)
{
    IDHash<Held> held;
    held.reserve(project.tracks.size());
    IDHash<int> total;
    for (const Track &track : project.tracks) {
        Held kept = m_held.take(track.id);
        // Shared storage means unchanged clips, so the old table still holds; otherwise the track
        // is counted from zero.
        if (!kept.clips.sharesStorageWith(track.clips)) {
            kept = {track.clips, {}};
            for (const Clip &clip : std::as_const(track.clips))
                ++kept.uses[clip.assetID];
        }
        for (auto use = kept.uses.cbegin(); use != kept.uses.cend(); ++use)
            total[use.key()] += use.value();
        held.insert(track.id, std::move(kept));
    }
    // Tracks gone since the last count are dropped with the old table.
    m_held = std::move(held);
    return total;
}

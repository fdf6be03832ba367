#pragma once

// How many clips play each asset, kept between versions of a project for a list shown after every
// change: a track whose clips are still the stored value counted last time is not counted again,
// so an edit costs a count of the tracks it changed. Holding each track's clips keeps them
// unchanged: a later edit copies what it writes.

#include "model/json/IDKey.h"
#include "model/project/Project.h"

class AssetUses
{
public:
    // The uses of each asset some clip of the project plays.
    IDHash<int> count(const Project &project);

private:
    struct Held
    {
        ClipList clips;
        IDHash<int> uses;
    };
    IDHash<Held> m_held;
};

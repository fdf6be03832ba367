#include "ReelCloner.h"

using namespace Qt::StringLiterals;

QString ReelCloner::suggestedName(const std::optional<QString> &)
{
    return u"Cloned Reel"_s;
}

void ReelCloner::addReference(const MediaAsset &, Project &, bool) { }

void ReelCloner::addSoundtrack(const MediaAsset &, Project &) { }

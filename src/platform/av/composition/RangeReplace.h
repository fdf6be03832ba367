#pragma once

// A run of a list's elements replaced by others in one pass: those that fit are assigned in place,
// and the later elements move once, however the run's length changes. For the composition's long
// ordered lists (a track's segments, a lane's volume changes), where an edit replaces a few.

#include <QList>

#include <algorithm>

namespace av {

// Puts `items` in place of the elements of `list` from index `first` up to `last`.
template<class T> void replaceRange(QList<T> &list, qsizetype first, qsizetype last, const QList<T> &items)
{
    const qsizetype kept = std::min(last - first, items.size());
    std::copy(items.cbegin(), items.cbegin() + kept, list.begin() + first);
    if (kept < last - first)
        list.remove(first + kept, last - first - kept);
    else if (kept < items.size())
        list.insert(first + kept, items.size() - kept, T {});
    std::copy(items.cbegin() + kept, items.cend(), list.begin() + first + kept);
}

} // namespace av

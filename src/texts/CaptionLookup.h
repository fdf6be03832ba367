#pragma once

// The bar each subtitles track shows at a time, for callers that ask for every frame. A track's
// first question about a list of bars scans it; a second question about the same list builds a
// CaptionTimeIndex, so a list that changes with every keystroke is never indexed in vain.
//
// "The same list" is the same shared storage: an entry holds a reference to the bars it answers
// for, so any change of the track's bars detaches them and is seen as a new list.
//
// Not thread-safe; the owner asks from one thread.

#include "CaptionTimeIndex.h"
#include "model/json/IDKey.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <optional>

class CaptionLookup
{
public:
    // Starts a round of questions; tracks not asked about by endPass() are forgotten.
    void beginPass();
    void endPass();

    // The first bar in list order showing at `time`.
    const CaptionBar *barAt(const QUuid &trackID, const QList<CaptionBar> &bars, double time);

private:
    struct Entry
    {
        QList<CaptionBar> bars;
        std::optional<CaptionTimeIndex> index;
        quint64 pass = 0;
    };

    IDHash<Entry> m_entries;
    quint64 m_pass = 0;
    qsizetype m_asked = 0;
};

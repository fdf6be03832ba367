/*
 * Answers which caption bar a track shows, keeping one entry per track and dropping those not
 * asked about between beginPass() and endPass().
 */
#include "CaptionLookup.h"
#include "model/json/IDKey.h"

void CaptionLookup::beginPass()
{
    ++m_pass;
    m_asked = 0;
}

void CaptionLookup::endPass()
{
    // m_asked counts each track once per pass, so equal sizes mean no entry is stale and the sweep
    // can be skipped.
    if (m_entries.size() <= m_asked)
        return;
    m_entries.removeIf([this](const IDHash<Entry>::iterator it) { return it->pass != m_pass; });
}

const CaptionBar *CaptionLookup::barAt(const QUuid &trackID, const QList<CaptionBar> &bars, double time)
{
    Entry &entry = m_entries[trackID];
    if (entry.pass != m_pass) {
        entry.pass = m_pass;
        ++m_asked;
    }
    if (entry.bars.constData() != bars.constData() || entry.bars.size() != bars.size()) {
        entry.bars = bars;
        entry.index.reset();
        for (const CaptionBar &bar : bars) {
            if (bar.shows(time))
                return &bar;
        }
        return nullptr;
    }
    if (!entry.index)
        entry.index.emplace(bars);
    const qsizetype first = entry.index->firstAt(time);
    return first < 0 ? nullptr : &bars[first];
}

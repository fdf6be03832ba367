/*
 * Remembers the track id and the name last handed out, which is how typed text is told apart from
 * an untouched copy.
 */
#include "NameDraft.h"

#include "model/text/TextTrimming.h"

std::optional<QString> NameDraft::follow(const Track &track, const QString &text, bool focused)
{
    if (m_trackID != track.id) {
        m_trackID = track.id;
        m_followed = track.name;
        return track.name;
    }
    if (track.name == m_followed)
        return std::nullopt;
    const bool untouched = text == m_followed;
    // Recorded even when typed text stays, so one rename is weighed once and later calls with that
    // name answer none.
    m_followed = track.name;
    if (focused && !untouched)
        return std::nullopt;
    return track.name;
}

std::optional<QString> nameToCommit(const QString &draft, const QString &name)
{
    if (trimmedSpacesAndTabs(draft) == name)
        return std::nullopt;
    return draft;
}

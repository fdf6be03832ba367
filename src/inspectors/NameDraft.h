#pragma once

// The track panel's name field: what it holds as the shown track changes, and what leaving it or
// pressing Return renames.
//
// The field takes the track's name when it first shows a track and whenever it is handed a track
// of another id, focused or not. When the shown track's name changes (a rename elsewhere, an undo,
// a tool) it takes the new name while it has no focus, and while focused only when its text is
// still the name it last took: text being typed is never overwritten, and an untouched field never
// keeps an old name that leaving it would then write back.
//
// Threads: main thread.

#include "model/project/Track.h"

#include <QString>
#include <QUuid>

#include <optional>

class NameDraft
{
public:
    // The text the field should now show for `track`, or none to leave `text` as it is.
    std::optional<QString> follow(const Track &track, const QString &text, bool focused);

private:
    std::optional<QUuid> m_trackID;
    QString m_followed;
};

// What Return or leaving the field renames the track to: the draft as typed, for the editor to
// trim; none when the draft without spaces and tabs at its ends is the track's name already.
std::optional<QString> nameToCommit(const QString &draft, const QString &name);

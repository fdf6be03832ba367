#pragma once

// The hidden part files that exports and saves write beside their destination,
// ".<name>.vistrel-XXXXXX.part", each renamed over the destination when complete. The writer holds
// an exclusive flock on its part for as long as it writes, so a part of that name that nobody locks
// and that was last written over a minute ago is the leftover of a writer that was killed: the next
// write into the folder removes it. The minute covers the moment between a part's creation and its
// lock. Files of any other name, and parts of another user, are never touched.
//
// Threads: any; an export calls these on its worker thread, a save on its own. Failure: a part that
// cannot be opened, locked or removed is left as it is, and a part that cannot be locked is still
// written.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QString>

class QFile;

namespace PartFiles {

// The QTemporaryFile template of the part written for `destination`.
QString partTemplate(const QFileInfo &destination);

// Takes the running writer's lock on its open part; it lasts until the part is closed.
void hold(const QFile &part);

// Removes the folder's leftover parts: unlocked, and last written before `now` less a minute.
void removeLeftovers(const QDir &folder, const QDateTime &now);

} // namespace PartFiles

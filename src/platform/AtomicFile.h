#pragma once

// Files the user owns are replaced in one step: the bytes go to a temporary file in the same
// folder, which then takes the old file's place, so a reader never sees half a file.

#include "model/Result.h"

#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Fails with the system's description when the folder or the file cannot be written.
Result<void> write(const QString &path, const QByteArray &bytes);

} // namespace AtomicFile

#include "AtomicFile.h"

#include <QSaveFile>

namespace AtomicFile {

Result<void> write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Error {file.errorString()};
    return {};
}

} // namespace AtomicFile

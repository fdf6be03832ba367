#include "AtomicFile.h"

#include <QSaveFile>

namespace AtomicFile {

// Unbuffered, and written until every byte is in: a buffered QSaveFile takes a short write (a
// full disk, a file size limit) for success and commits a truncated file. Written this way the
// short write shows, the next write gives the system's reason, and the old file stays.
Result<void> write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Error {file.errorString()};
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return Error {file.errorString()};
        done += written;
    }
    if (!file.commit())
        return Error {file.errorString()};
    return {};
}

} // namespace AtomicFile

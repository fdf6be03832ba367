/*
 * Compares resolved paths first, which needs neither file to exist, and falls back to device and
 * inode, which needs both stat calls to succeed.
 */
#include "platform/files/SameFile.h"

#include "model/workspace/CanonicalPath.h"

#include <QFile>
#include <QUrl>

#include <sys/stat.h>

bool sameFile(const QString &first, const QString &second)
{
    if (canonicalPath(QUrl::fromLocalFile(first)) == canonicalPath(QUrl::fromLocalFile(second)))
        return true;
    struct stat a {}, b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0
        && ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino;
}

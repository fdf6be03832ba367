#pragma once

#include <QString>

// True when two local paths name one file: the same path once "." and ".." and links are resolved,
// or the same device and inode (a hard link, a bind mount, a folder reached two ways). Two paths
// of which one does not exist are the same only when they are written alike once resolved.
bool sameFile(const QString &first, const QString &second);

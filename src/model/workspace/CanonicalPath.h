#pragma once

#include <QString>
#include <QUrl>

// The one form in which media paths are compared (the workspace calls it Workspace::canonicalPath):
// "." and ".." removed from the path as written, then the symbolic links of its longest existing
// prefix resolved and the rest appended, and a leading "/private/" cut to "/", since documents
// made where /var and /tmp live under /private name them both ways. Never fails.
QString canonicalPath(const QUrl &fileURL);

// The local path a file URL names, percent-escapes decoded.
QString localPath(const QUrl &fileURL);

// The local path with "." and ".." and a trailing slash removed; links stay as written.
QString standardizedPath(const QUrl &fileURL);

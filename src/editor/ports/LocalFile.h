#pragma once

// The file an import opens in place of the one it was given (WorkspacePort::localize()): the file
// itself, or its copy in a workspace project's media folder. A copy made for this very import is
// the import's to take back when the importer refuses the file; a copy found already there may be
// what the project uses, and stays.

#include <QUrl>

struct LocalFile
{
    QUrl url;
    bool isNewCopy = false;
};

#pragma once

// How a folder's path reads where the user sees it: the home folder at its front becomes "~". Only
// a whole leading home path counts, one that ends the path or is followed by "/": with the home
// /home/al, /home/alice/x stays as it is, since replacing the home's text wherever it occurs would
// turn it into "~ice/x" and name a folder that is not there.
//
// Never fails; no file access beyond asking where the home folder is.

#include <QString>

namespace Workspace {

// The cleaned path with a leading home folder written as "~".
QString shownPath(const QString &path);

} // namespace Workspace

#pragma once

// The one rule that turns a proposed name into a folder name for a project or a workspace: "/" and
// ":" become "-", white space and line breaks go from both ends, and so do leading dots, since
// "." and ".." would name the projects folder or the workspace itself and a leading dot hides the
// folder from every list; an empty result is "Untitled". A NUL character, which no file name can
// hold and which would cut the path short, becomes "-" as well.
//
// Never fails; the result may still be too long for the file system, and making the folder says so.

#include <QString>

namespace Workspace {

QString cleanName(const QString &proposed);

} // namespace Workspace

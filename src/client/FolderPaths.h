#pragma once

// The folders the client names in its request and its image paths, found as the editor's Qt side
// finds them (QDir), so both ends spell a path alike: the current folder, the home folder ($HOME,
// else "/"), the temporary folder ($TMPDIR, else /tmp, with its links resolved; empty when it does
// not exist), and Qt's rules for cleaning and joining paths.

#include <string>

namespace FolderPaths {

// The working folder, empty when it cannot be read.
std::string current();
std::string home();
std::string temporary();

// `path` against `folder` unless it is absolute already.
std::string absolute(const std::string &folder, const std::string &path);

// Without empty and "." parts, and with each ".." taking the part before it; a ".." with nothing
// before it stays, even after the root ("/.." stays "/.."). "" stays "", a relative path that
// comes to nothing is ".", and no trailing slash remains but the root's.
std::string clean(const std::string &path);

} // namespace FolderPaths

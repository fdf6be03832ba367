/*
 * Builds folder paths from the working folder, the environment and plain text. clean() works on
 * the text alone and backs home() and temporary(); absolute() only joins, so a caller wanting a
 * tidy result passes it through clean() afterwards.
 */
#include "FolderPaths.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace FolderPaths {

std::string current()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

std::string home()
{
    const char *home = std::getenv("HOME");
    return clean(home && *home ? home : "/");
}

std::string temporary()
{
    // An empty variable counts as unset. realpath() fails for a missing folder, which gives the
    // empty result.
    const char *variable = std::getenv("TMPDIR");
    const std::string folder = clean(variable && *variable ? variable : "/tmp");
    char resolved[PATH_MAX];
    return realpath(folder.c_str(), resolved) ? resolved : "";
}

std::string absolute(const std::string &folder, const std::string &path)
{
    if (path.starts_with('/'))
        return path;
    return folder.ends_with('/') ? folder + path : folder + '/' + path;
}

std::string clean(const std::string &path)
{
    const bool rooted = path.starts_with('/');
    std::vector<std::string> parts;
    // "/a/./b/../c" collects a and b, drops b at "..", then adds c, giving "/a/c". An empty last
    // part, as in "a/", is skipped.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == ".." && !parts.empty() && parts.back() != "..")
            parts.pop_back();
        else if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    std::string cleaned = rooted ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i)
        cleaned += (i > 0 ? "/" : "") + parts[i];
    if (cleaned.empty() && !path.empty())
        return ".";
    return cleaned;
}

} // namespace FolderPaths

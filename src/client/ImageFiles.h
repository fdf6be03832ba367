#pragma once

// Where the client puts the PNG images of a reply, and how. With --out, the path given (resolved
// against the current folder, "~" expanded, ".png" added unless it ends so); without it, a file
// named after the tool and the time in cache/frames of the current folder when that folder is a
// workspace, else in the temporary folder. Several images of one reply are numbered from 1:
// shot.1.png, shot.2.png.
//
// A file named by --out is replaced; a default name never is. It is made only when free, and
// when calls in the same second took it, a number follows the time ("frame-<time>-2.png"), so
// parallel calls each keep their own image and each names the file it wrote.
//
// Threads: the client's one thread. Failure: a folder or file that cannot be written gives the
// sentence the client prints.

#include "CLIInvocation.h"
#include "Outcome.h"

#include <ctime>
#include <string>

// What an image's location depends on besides the invocation.
struct ImagePlace
{
    std::string currentFolder;
    std::string homeFolder;
    // The current folder is a workspace.
    bool workspace = false;
    std::string temporaryFolder;
    // Taken for each image, in seconds since the epoch.
    std::time_t now = 0;
    // The number after the time in a default name, from 2; 1 leaves it out.
    int number = 1;
};

namespace CLIClient {

// The file of image `index` (from 0) of `count`.
std::string imagePath(const CLIInvocation &invocation, int index, int count, const ImagePlace &place);

// Writes the bytes, replacing a file there and making missing folders. Fails with "Could not write
// <path>: <reason>".
Outcome<void> writeImage(const std::string &path, const std::string &bytes);

// Writes image `index` of `count` where imagePath() places it, taking the next free number for a
// default name that is taken; `place.number` keeps that number for the reply's later images.
// The path written, or writeImage()'s sentence.
Outcome<std::string> saveImage(const CLIInvocation &invocation, int index, int count, ImagePlace &place,
                               const std::string &bytes);

} // namespace CLIClient

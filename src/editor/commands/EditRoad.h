#pragma once

// The road an edit arrives by. The window and the command line make every edit through the same
// command; where the two say a refusal in words of their own (the window points at a track's
// header and at "here", the command line names a track by its reference, v2, and a place by its
// time), the command's rule picks the sentence by the road.
enum class EditRoad { window, commandLine };

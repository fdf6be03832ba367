#pragma once

// What a caption bar's context menu asks of the bar it was opened on.
enum class CaptionCommand { merge, split, duplicate, delete_ };

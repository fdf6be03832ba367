#pragma once

// The loudest a clip's level goes: 150 %. Every road that sets a clip's level keeps to it, and the
// timeline draws a clip's level line and waveform over 0 to it.

inline constexpr float kMaxClipVolume = 1.5f;

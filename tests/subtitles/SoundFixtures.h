#pragma once

#include <QString>

// Sound files made once per process with Debian's ffmpeg, in the suite's private home.
namespace soundFixtures {

// A 440 Hz tone of `seconds` as 16 kHz mono WAV, so its duration is exact.
QString tone(double seconds);
// A 3 s portrait movie with 44.1 kHz stereo AAC sound.
QString movieWithSound();
// A 4 s movie whose sound stops after 2 s.
QString movieWithShortSound();
// A 2 s movie with no sound at all.
QString movieWithoutSound();
// An M4A whose index promises 150 s but whose data stops inside a packet at about 105 s.
QString truncatedM4a();
// An MP3 whose header promises 150 s but whose frames stop at about 105 s.
QString truncatedMp3();

} // namespace soundFixtures

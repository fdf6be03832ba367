#pragma once

// How a command that adds a clip takes the track its request names. `required`: that track or a
// refusal, for a caller that names one on purpose (the command line). `hint`: a track that cannot
// take the clip gives way to the active track and then to the command's own choice, for a caller
// acting for a user who pointed near (the window's menus and buttons).
enum class NamedTrack { required, hint };

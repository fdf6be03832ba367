#pragma once

// The program's wiring: the one place that knows every library. The editor reaches up the layers
// only through its hooks (editor/EditorHooks.h); this fills them with the upper libraries'
// functions, so that an editor state behaves as the program's own: it has its media (the preview,
// the importer and the style stores, wireMedia()), the launch switches are read and the remembered
// workspace is attached at start-up, exports reach the workspace, and the workspace guide can list
// the command-line tools. The workspace project slots stay empty until saving and
// the project commands exist.
//
// Call once, on the main thread, before the first editor state is created: main() does, and so
// does every test suite that expects the program's behaviour of its editor states.

void wireProgram();

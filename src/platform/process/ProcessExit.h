#pragma once

// Ending the editor from inside its event loop with an exact status, for automation that reads the
// status. Standard output is flushed, then the application's event loop ends with `status`: main
// returns it after the editor state and the application are destroyed in order, so a fault on the
// way out shows as one instead of being skipped. Callers return to the event loop right after.

void endProcess(int status);

// The import panel of the media import commands. It shows nothing until those commands land; the
// alerts that offer "Import Media…" already call it.

#include "AppState.h"

void AppState::importMediaPanel() { }

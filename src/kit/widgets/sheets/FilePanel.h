#pragma once

// Qt's own open and save panel dressed as the program's: its buttons in their roles (the accept
// button prominent, Cancel bordered, neither with the style's stock icons), the places, the file
// list and the name as field cards, the kit's symbols on the tool buttons and for folders and
// files, and the labels in the secondary tone; while it shows, the window under it is dimmed as
// under a sheet. It stays Qt's panel, with its children's names and behaviour, so tests drive it
// as a person does.
//
// The panel makes its buttons afresh when its accept mode changes, so they take their roles each
// time it shows; the rest is dressed at once.
//
// Threads: main thread.

class QFileDialog;

namespace kit {

// `panel` must use Qt's own widgets (QFileDialog::DontUseNativeDialog).
void dressFilePanel(QFileDialog &panel);

} // namespace kit

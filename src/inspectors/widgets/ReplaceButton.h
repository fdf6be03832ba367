#pragma once

// The replace button that the media and slot sections share: it asks for a file to put in place of
// the selected clip (the editor's replace panel), and does nothing when no clip is selected by
// the time it is clicked. Its title is set by the section. Main thread.

class AppState;
class QPushButton;
class QWidget;

QPushButton *replaceClipButton(AppState &state, QWidget *parent);

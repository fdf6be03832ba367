#pragma once

// The bridge between the editor state and the viewer host (PlayerHostView.h): it makes one host,
// connects its pictures to the player and its gestures to the state's commands, and pushes the
// state's values into it whenever one it reads changes.
//
// Pushed: the canvas size of the project's ratio, the viewer zoom and pan, the scrub picture's
// visibility, the framing subject (only while the selected video clip lies under the playhead and
// its media is loaded), crop mode, and the texts under the playhead with the selected text.
// Gestures: zoom and pan go to setViewerZoom, framing to setSelectedTransform ("Transform Clip"),
// text moves and resizes to setTextOverlay ("Move Text", "Resize Text"), a picked text to select,
// a double-clicked one to textFocusClip.
//
// Threads: main thread. The view lives no longer than the state it is given.

#include <QWidget>

class AppState;
class PlayerHostView;

class PreviewView : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewView(AppState &state, QWidget *parent = nullptr);

    PlayerHostView &host() const { return *m_host; }

private:
    void connectGestures();
    void connectPictures();
    void push();
    void pushOverlays();

    AppState &m_state;
    PlayerHostView *m_host;
};

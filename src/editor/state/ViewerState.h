#pragma once

// The viewer's values for one editor state: its zoom and pan, crop mode, and the text clip whose
// words the canvas edits. None changes the project; deselecting a clip ends crop mode.
//
// One of the editor's units of a state (EditorUnits.h): made after the state, gone before it.
//
// Threads: main thread, like the state.

#include "platform/Observed.h"

#include <QSizeF>
#include <QUuid>

#include <optional>

class AppState;

struct ViewerState
{
    static constexpr double minViewerZoom = 0.25, maxViewerZoom = 8;

    Observed<bool> cropMode {false};
    Observed<std::optional<QUuid>> textFocusClip;
    Observed<double> viewerZoom {1.0};
    Observed<QSizeF> viewerPan {QSizeF(0, 0)};

    // Clamps the zoom to its limits and takes `pan` when given; back at 1 without a pan, the
    // picture is centred again. Values that are not finite are ignored.
    void setViewerZoom(double zoom, std::optional<QSizeF> pan = std::nullopt);
};

ViewerState &viewerState(const AppState &state);

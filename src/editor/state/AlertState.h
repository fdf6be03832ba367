#pragma once

// The window's alert: its text, the heading that names what failed when the caller gives one, the
// library's words under it when the error has them, and its optional second button, raised only
// through RefusalAlert.h, which sets the message last. A new message replaces one still shown. A
// view that shows the alert includes this header and reaches the part through alertState(state).
//
// Threads: main thread only.

#include "editor/state/EditorValues.h"
#include "platform/Observed.h"

#include <QString>

#include <optional>

class AppState;

class AlertState
{
public:
    Observed<std::optional<QString>> errorMessage;
    // What failed, above the message ("Could not import Harbour.mp4"); empty when the caller names
    // nothing, and the message stands alone.
    Observed<QString> errorHeading;
    // The refusal's detail (Result.h); empty when it has none.
    Observed<QString> errorDetail;
    Observed<std::optional<ErrorAction>> errorAction;

protected:
    AlertState() = default;
    AlertState(const AlertState &) = delete;
    AlertState &operator=(const AlertState &) = delete;
    ~AlertState() = default;
};

// The alert of `state`, for a unit that knows the whole state only by its declaration.
AlertState &alertState(AppState &state);
const AlertState &alertState(const AppState &state);

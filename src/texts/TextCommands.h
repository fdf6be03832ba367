#pragma once

// The commands of on-screen texts: the one road by which a text's words, centre or look change,
// with its family of named edits (adding a text is a clip edit, media/clips/AddText.h). Every
// change is stored at once as a live edit without a rebuild (the preview draws texts over the
// picture) and becomes one step when `editing` is false. Centres are kept within -0.25...1.25 and
// font sizes within 8...240; numbers that are not finite are refused (model/overlays/TextLimits.h).
// A clip that is missing or no text changes nothing; a locked track is refused, its sentence
// returned.
//
// Threads: main thread, like the state.

#include "model/Result.h"
#include "model/overlays/CaptionStyle.h"
#include "model/overlays/TextOverlay.h"
#include "model/project/Clip.h"
#include "model/project/Project.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class AppState;

std::optional<Clip> selectedTextClip(const AppState &state);
Result<void> updateText(AppState &state, const QUuid &clipID, const QString &actionName, bool editing,
                        const std::function<void(TextOverlay &)> &change);
Result<void> setTextPosition(AppState &state, const QUuid &clipID, double x, double y);
Result<void> centerText(AppState &state, const QUuid &clipID);
Result<void> setTextContent(AppState &state, const QUuid &clipID, const QString &words, bool editing);
Result<void> updateTextStyle(AppState &state, const QUuid &clipID, const QString &actionName, bool editing,
                             const std::function<void(CaptionStyle &)> &change);
// Takes the centre and look of `overlay`; the clip keeps its words.
Result<void> setTextOverlay(AppState &state, const QUuid &clipID, const TextOverlay &overlay, bool resizing,
                            bool editing);

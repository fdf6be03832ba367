#pragma once

// The catalogue's eight families, in catalogue order: read, project, template, track, clip, text,
// caption, view. Each returns its tools with their declarations; their runs work on `state`, which
// outlives the catalogue. Each family lives in tools/<family>_tools.cpp.

#include "Tool.h"

#include <QList>

class AppState;

namespace ToolFamilies {

QList<Tool> readTools(AppState &state);
QList<Tool> projectTools(AppState &state);
QList<Tool> templateTools(AppState &state);
QList<Tool> trackTools(AppState &state);
QList<Tool> clipTools(AppState &state);
QList<Tool> textTools(AppState &state);
QList<Tool> captionTools(AppState &state);
QList<Tool> viewTools(AppState &state);

} // namespace ToolFamilies

#pragma once

// Templates on disk: a template file read for an import, and the template.json that a project made
// from a template keeps in its folder, so that the video keeps the plan it was made from.
//
// Threads: main thread (the editor state). Failure: reading says why in the user's sentence;
// keeping a template.json is best effort and says nothing, since the project is whole without it.

#include "Template.h"
#include "model/Result.h"

#include <QUrl>

class AppState;

namespace TemplateFile {

// Template files are small: a plan of a thousand slots and texts is a few hundred kilobytes.
inline constexpr qint64 maxBytes = 16 * 1024 * 1024;

// The valid template in the file. Fails with the system's reason ("Could not open plan.json: No
// such file or directory."), "<file> is larger than 16 MB, too large for a template." before
// reading a bigger one, "<file> is not a template: <reading fault>", or validate()'s sentence.
Result<Template> read(const QUrl &file);

// Writes `plan`, named after the open project, atomically as template.json in the open workspace
// project's folder; nothing for any other project or when it cannot be written.
void keep(AppState &state, Template plan);

} // namespace TemplateFile

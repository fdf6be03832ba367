#pragma once

// The export commands: the export sheet for the whole project or for the selected clip's range,
// the save panel, and the export itself. The sheet is open while exportOptions is set; an export
// runs while exportProgress is set, with the player stopped. The window's flows (the sheet, the
// save panel) raise every failure as the alert, apart from a cancelled export, which shows no
// message; a destination inside a media folder is refused before the export starts
// (SaveLocations.h). The export itself hands its failure to its caller's completion. The editor's
// one exporter runs one export at a time.
//
// Threads: main thread; the export's work runs on the exporter's threads and its progress and end
// come back to the main thread.

#include "ExportState.h"
#include "model/Result.h"
#include "render/composition/BuiltComposition.h"
#include "render/export/ExportResolution.h"
#include "render/export/Exporter.h"

#include <QCoroTask>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class AppState;

// Opens the sheet; refused while there is nothing to export.
Result<void> exportPanel(AppState &state);
void exportSelectedClip(AppState &state);
// The selected media clip's range, named after its media; none for a slot or a text.
std::optional<ExportClipRequest> clipExportRequest(const AppState &state);
// The composition an export writes, built from `project` with the styles of the moment; "Nothing
// to export yet." when nothing of it plays. The window's sheet and the command line's export.
Result<BuiltComposition> exportBuild(AppState &state, const Project &project,
                                     const CompositionBuilder::Output &output);
// Closes the sheet, builds the export, asks where to save and starts the export.
QCoro::Task<> confirmExport(AppState &state);
// Stops playback and exports; `completion` gets no error on success, else the error, which nothing
// else reports.
void exportComposition(AppState &state, BuiltComposition built, QString path,
                       std::optional<Exporter::Range> range, bool audioOnly,
                       std::function<void(const std::optional<Error> &)> completion = {});
void cancelExport(AppState &state);
// hd up to a shorter side of 1080, qhd up to 1440, uhd above.
ExportResolution preselectedResolution(const QSizeF &exportRenderSize);
// The save panel's proposed name: the clip's media, the workspace project's folder, the document's
// name or "Vistrel Export", with ".m4a" or ".mp4".
QString defaultExportName(const AppState &state, const std::optional<ExportClipRequest> &request,
                          bool audioOnly);

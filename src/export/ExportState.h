#pragma once

// The export's values for one editor state: the sheet's choices, the running export's progress
// and the last export's result. The export commands (ExportCommands.h) own every field; views
// read them and ask through the commands.
//
// One of the export's units of a state, with the exporter (ExportUnits.h): made after the state,
// gone before it.
//
// Threads: main thread, like the state.

#include "platform/Observed.h"
#include "render/composition/CompositionBuilder.h"
#include "render/export/ExportResolution.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppState;
class Exporter;

// An export of one clip's range, asked for from the clip's menu.
struct ExportClipRequest
{
    QUuid clipID;
    QString name;
    // A closed range of seconds.
    double rangeStart = 0;
    double rangeEnd = 0;
    bool audioOnly = false;

    bool operator==(const ExportClipRequest &) const = default;
};

// The result of the last finished export.
struct ExportDone
{
    QUrl url;
    double duration = 0;
    qint64 size = 0;

    bool operator==(const ExportDone &) const = default;
};

struct ExportState
{
    // The sheet is shown while exportOptions is present.
    Observed<std::optional<CompositionBuilder::Output>> exportOptions;
    Observed<ExportResolution> exportResolution {ExportResolution::hd};
    Observed<std::optional<ExportClipRequest>> exportClip;
    // Present while an export runs: its fraction done.
    Observed<std::optional<double>> exportProgress;
    // The file of the last finished export, and the sheet that follows the first whole export of
    // a workspace.
    Observed<std::optional<QUrl>> lastExport;
    Observed<std::optional<ExportDone>> exportDone;
};

ExportState &exportState(const AppState &state);
// The state's exporter, which runs one export at a time.
Exporter &exporter(const AppState &state);

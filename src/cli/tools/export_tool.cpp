// The export tool: the piece, a range of it or a quick preview, rendered to an MP4 with the texts
// and captions burned in, through the editor's one export command, answered once the file is
// whole. The exporter writes beside the destination and renames on success, so a failed export
// leaves a file that was already there as it was; this tool removes nothing.
#include "ViewTools.h"
#include "cli/Toolbox.h"
#include "model/Try.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/StateClosed.h"
#include "export/ExportCommands.h"
#include "export/ExportState.h"
#include "media/AssetServices.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "render/composition/CompositionBuilder.h"
#include "workspace/state/WorkspaceState.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPromise>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace {

constexpr double kPreviewSide = 960;
constexpr double kLowestHeight = 480;
constexpr double kHighestHeight = 4320;
constexpr double kShortestRange = 0.1;

// Halved, rounded half away from zero, doubled.
double even(double pixels)
{
    return 2 * std::round(pixels / 2);
}

// The canvas's shape, from its default size.
double canvasRatio(AspectPreset aspect)
{
    const QSizeF canvas = CompositionBuilder::defaultRenderSize(aspect);
    return canvas.width() / canvas.height();
}

// The canvas with its long side 960: 540 x 960 on 9:16.
QSizeF previewSize(AspectPreset aspect)
{
    const QSizeF canvas = CompositionBuilder::defaultRenderSize(aspect);
    return canvas * (kPreviewSide / std::max(canvas.width(), canvas.height()));
}

const QString kExports = QStringLiteral("exports");

Result<void> createFolder(const QString &folder)
{
    std::error_code failure;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), failure);
    if (failure)
        return Error {QStringLiteral("Could not create %1: %2.")
                          .arg(folder, QString::fromStdString(failure.message()))};
    return {};
}

Result<QString> exportsFolder(const AppState &state)
{
    const std::optional<QUrl> project = projectFolder(state);
    if (!project)
        return Error {QStringLiteral(
            "Give a path (the project is not in a workspace, so there is no exports folder).")};
    const QString folder = QDir(localPath(*project)).filePath(kExports);
    TRY(createFolder(folder));
    return folder;
}

// The workspace guide writes "--path exports/<name>.mp4" from the workspace folder: a missing
// folder named exports, directly inside a folder of the attached workspace that exists, is made.
// No other missing folder is, so a mistyped path is still refused.
Result<void> makeWorkspaceExports(const AppState &state, const QString &folder)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    const QFileInfo wanted(folder);
    if (wanted.exists() || !workspace || wanted.fileName() != kExports || !QFileInfo(wanted.path()).isDir()
        || !Workspace::liesUnder(QUrl::fromLocalFile(folder), *workspace))
        return Toolbox::existingFolder(folder);
    return createFolder(folder);
}

// The file the export goes to: the given path, else a time-stamped name in the exports folder;
// always ending in .mp4, in a folder that exists, and none of the project's sources.
Result<QString> destination(const AppState &state, const ToolArgs &args, bool preview)
{
    QString path;
    if (const std::optional<QString> given = args.string(QStringLiteral("path"))) {
        TRY_LET(const QUrl location, args.resolve(*given));
        path = localPath(location);
    } else {
        TRY_LET(const QString folder, exportsFolder(state));
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        path = QDir(folder).filePath(projectName(state) + QLatin1Char('-') + stamp
                                     + (preview ? QStringLiteral("-preview") : QString()));
    }
    if (QFileInfo(path).suffix().toLower() != QLatin1String("mp4"))
        path += QStringLiteral(".mp4");
    const QString parent = QFileInfo(path).path();
    if (!QFileInfo(parent).isDir())
        TRY(makeWorkspaceExports(state, parent));
    const QString canonical = canonicalPath(QUrl::fromLocalFile(path));
    for (const MediaAsset &asset : documentState(state).project().assets) {
        if (canonicalPath(asset.url) == canonical)
            return Error {
                QStringLiteral("That path is one of the project's source files; export somewhere else.")};
    }
    return path;
}

// The render size and dynamic range: the preview's, or the footage's own size, or the asked height.
Result<CompositionBuilder::Output> renderSettings(const AppState &state, const ToolArgs &args, bool preview)
{
    const AspectPreset aspect = documentState(state).project().aspect;
    CompositionBuilder::Output output;
    output.burnCaptions = true;
    if (preview) {
        output.renderSize = previewSize(aspect);
        return output;
    }
    output.hdr = CompositionBuilder::isHDR(documentState(state).project(), assets(state));
    output.renderSize = CompositionBuilder::exportRenderSize(documentState(state).project(), assets(state));
    if (const std::optional<double> height = args.number(QStringLiteral("height"))) {
        const double whole = std::round(*height);
        if (!(whole >= kLowestHeight && whole <= kHighestHeight))
            return Error {QStringLiteral("height must be 480 to 4320.")};
        output.renderSize = QSizeF(even(canvasRatio(aspect) * whole), even(whole));
    }
    return output;
}

// Part of the timeline, or none for the whole piece.
Result<std::optional<Exporter::Range>> range(const AppState &state, const ToolArgs &args)
{
    TRY_LET(const ViewTools::GivenSpan given, ViewTools::givenSpan(state, args));
    if (!given.start && !given.end)
        return std::optional<Exporter::Range>();
    const double length = ViewTools::pieceLength(state);
    const Exporter::Range span {std::max(given.start.value_or(0), 0.0),
                                std::min(given.end.value_or(length), length)};
    if (!(span.upper - span.lower >= kShortestRange))
        return Error {QStringLiteral("The range is empty.")};
    return std::optional(span);
}

// Runs the editor's export command and waits for its completion: no error on success.
QCoro::Task<std::optional<Error>> exported(AppState &state, BuiltComposition built, QString path,
                                           std::optional<Exporter::Range> span)
{
    // Only the completion holds the promise: should the state go first, the command drops the
    // completion uncalled, the promise goes with it and the wait ends with the outcome below.
    auto done = std::make_shared<QPromise<void>>();
    auto outcome = std::make_shared<std::optional<Error>>(stateClosed());
    done->start();
    QFuture<void> finished = done->future();
    exportComposition(state, std::move(built), std::move(path), span, false,
                      [done = std::move(done), outcome](const std::optional<Error> &error) {
                          *outcome = error;
                          done->finish();
                      });
    co_await finished;
    co_return *outcome;
}

QCoro::Task<Result<ToolResult>> exportPiece(AppState &state, ToolArgs args)
{
    if (exportState(state).exportProgress())
        co_return Error {QStringLiteral("An export is already running.")};
    const bool quick = args.flag(QStringLiteral("preview")).value_or(false);
    CO_TRY_LET(const CompositionBuilder::Output output, renderSettings(state, args, quick));
    CO_TRY_LET(const std::optional<Exporter::Range> span, range(state, args));
    // Last of the checks, since it may make a folder.
    CO_TRY_LET(const QString path, destination(state, args, quick));
    CO_TRY_LET(BuiltComposition built, exportBuild(state, documentState(state).project(), output));
    const std::optional<Error> failure = co_await exported(state, std::move(built), path, span);
    if (failure)
        co_return Error {QStringLiteral("Export failed: ") + failure->message};
    const QFileInfo written(path);
    const double duration = span ? span->upper - span->lower : ViewTools::pieceLength(state);
    co_return ToolResult::json(JSONValue::object({
                                   {QStringLiteral("path"), path},
                                   {QStringLiteral("width"), output.renderSize->width()},
                                   {QStringLiteral("height"), output.renderSize->height()},
                                   {QStringLiteral("duration"), Toolbox::thousandths(duration)},
                                   {QStringLiteral("hdr"), output.hdr},
                                   {QStringLiteral("bytes"), double(written.exists() ? written.size() : 0)},
                               }),
                               QStringLiteral("Exported."));
}

} // namespace

Tool ViewTools::exportTool(AppState &state)
{
    Tool tool {
        QStringLiteral("export"),
        QStringLiteral(
            "Render the piece to an .mp4 with text and captions burned in. --preview makes a quick "
            "540p file for checking; otherwise the footage's own size (up to 4K, HDR kept). Default "
            "path: the project's exports/ folder, timestamped."),
        {
            {QStringLiteral("path"),
             ToolSchema::prop(QStringLiteral("string"),
                              QStringLiteral("Where to write the .mp4 (default: projects/<name>/exports/"
                                             "<name>-<time>.mp4 for a workspace project)."))},
            {QStringLiteral("preview"),
             ToolSchema::prop(
                 QStringLiteral("boolean"),
                 QStringLiteral("Fast SDR render, 960 px on the long side (540x960 for 9:16)."))},
            {QStringLiteral("height"),
             ToolSchema::prop(
                 QStringLiteral("integer"),
                 QStringLiteral("Output height in pixels (1080, 1440, 2160 for 9:16; 720, 1080 for "
                                "16:9); overrides the default."))},
            {QStringLiteral("start"), ToolSchema::time(QStringLiteral("Export from here."))},
            {QStringLiteral("end"), ToolSchema::time(QStringLiteral("Export up to here."))},
        },
        {},
        {QStringLiteral("path")},
        {}};
    tool.run = [&state](ToolArgs args) { return exportPiece(state, std::move(args)); };
    tool.changesProject = false;
    return tool;
}

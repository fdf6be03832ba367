// The template family: the canvas ratio, templates and reel cloning. Changing the canvas is the
// editor's own ratio command, so an unchanged canvas registers no step. The template tools are thin
// over the templates library: its reading, validation and summary decide every reply, and its
// refusals arrive through the editor's error message, which is taken and cleared so that no alert
// is left open for a request from the command line.
#include "cli/ToolFamilies.h"
#include "cli/Toolbox.h"
#include "model/Try.h"

#include "editor/files/ProjectFiles.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "media/clips/ClipCommands.h"
#include "model/overlays/TextLengths.h"
#include "model/project/AspectPreset.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/files/AtomicFile.h"
#include "render/composition/CompositionBuilder.h"
#include "templates/ReelCloner.h"
#include "templates/TemplateImport.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Connects the canvas ratio, project templates and reel cloning to the command line. Reading goes
// from the open project to a Template and on to JSON, which is either returned or written to a
// file; importing and cloning go the other way and answer with the resulting timeline plus a note.
// Both of those wait on longer work, check for a workspace before starting it, and read the state
// again afterwards, so their replies describe the project that is open by then. The size reported
// with a ratio is the composition builder's default for it.
JSONValue canvasJSON(AspectPreset aspect)
{
    const QSizeF size = CompositionBuilder::defaultRenderSize(aspect);
    return JSONValue::object({
        {QStringLiteral("ratio"), Aspect::ratioLabel(aspect)},
        {QStringLiteral("width"), size.width()},
        {QStringLiteral("height"), size.height()},
    });
}

// Shows and changes with one reply. Without "to" nothing is set and the current canvas is
// reported.
Result<ToolResult> ratio(AppState &state, const ToolArgs &args)
{
    if (const std::optional<QString> word = args.string(QStringLiteral("to"))) {
        // An unknown word is refused before setAspect, so the canvas stays as it was, and the
        // refusal lists the valid choices.
        const std::optional<AspectPreset> aspect = Aspect::named(*word);
        if (!aspect)
            return Error {QStringLiteral("No canvas called ") + *word + QStringLiteral(". ")
                          + Toolbox::canvasChoices()};
        setAspect(state, *aspect);
    }
    // Read back from the project and not from the argument, so the reply is what the document
    // holds after the command.
    return ToolResult::json(canvasJSON(documentState(state).project().aspect));
}

// The system's reason alone does not say which file failed.
Error writeFailure(const QString &path, const QString &reason)
{
    // For "/tmp/a.json" and the reason "Permission denied" this gives "Could not write
    // /tmp/a.json: Permission denied" and the step below adds the full stop. A reason that already
    // ends in one is left alone.
    QString sentence = QStringLiteral("Could not write ") + path + QStringLiteral(": ") + reason;
    if (!sentence.endsWith(QLatin1Char('.')))
        sentence += QLatin1Char('.');
    return Error {sentence};
}

// The file variant of the template reply. It returns a line of counts instead of the JSON, so the
// content goes to one place only.
Result<ToolResult> writePlan(const ToolArgs &args, const QString &out, const Template &plan,
                             const QString &text)
{
    TRY_LET(const QUrl file, args.resolve(out));
    const QString path = localPath(file);
    // The file gets a closing newline that the printed JSON does not have. The failure is caught
    // here and not passed on directly, so that writeFailure can add the path.
    if (const Result<void> written = AtomicFile::write(path, (text + QLatin1Char('\n')).toUtf8()); !written)
        return writeFailure(path, written.error().message);
    return ToolResult {QStringLiteral("Wrote %1: %2 video, %3 audio, %4 texts.")
                           .arg(path)
                           .arg(plan.video.size())
                           .arg(plan.audio.size())
                           .arg(plan.texts.size()),
                       {},
                       false};
}

// Builds the template and serialises it before looking at "out", so both replies come from the
// same text and a template that cannot be serialised never touches the file.
Result<ToolResult> templateOfProject(const AppState &state, const ToolArgs &args)
{
    const Template plan = Template::fromProject(documentState(state).project(), projectName(state));
    TRY_LET(const QByteArray bytes, plan.data());
    const QString text = QString::fromUtf8(bytes);
    if (const std::optional<QString> out = args.string(QStringLiteral("out")))
        return writePlan(args, *out, plan, text);
    return ToolResult {text, {}, false};
}

// Imports into a new project unless "here" is given. Everything that can be refused from the
// arguments and the workspace setting is settled before importTemplate is called.
QCoro::Task<Result<ToolResult>> importFile(AppState &state, ToolArgs args)
{
    const QString path = args.required(QStringLiteral("file"));
    CO_TRY_LET(const QUrl file, args.resolve(path));
    const TemplateTarget target = args.flag(QStringLiteral("here")).value_or(false)
        ? TemplateTarget::openProject
        : TemplateTarget::newProject;
    // Only a new project needs the workspace. Adding to the open project works without one, which
    // is why the refusal points to --here.
    if (target == TemplateTarget::newProject && !workspaceState(state).workspaceURL())
        co_return Error {QStringLiteral("Without a workspace there is nowhere to start a project; pass "
                                        "--here to add to the open one.")};
    CO_TRY_LET(const std::optional<ImportedTemplate> imported,
               co_await importTemplate(state, file, args.string(QStringLiteral("name")), target));
    // An empty value without an error still means nothing was imported. It has to be caught here,
    // since the summary is read through the optional next.
    if (!imported)
        co_return Error {QStringLiteral("The template was not imported.")};
    QString note = imported->summary.description();
    // The "Created" part is put in front only when a project was started. The name is read after
    // the import, when the state already holds the new project.
    if (target == TemplateTarget::newProject)
        note = QStringLiteral("Created ") + projectName(state) + QStringLiteral(". ") + note;
    co_return ToolResult::json(Toolbox::timelineJSON(state), note);
}

// The project, the cloner's last line (the applied template's summary) when it has one, and where
// the analysis and the template were kept.
QString clonedNote(const AppState &state, const ReelCloner &reels, const QUrl &document)
{
    // The clone returns the project document; its directory is where the two files named in the
    // note are found.
    const QDir folder = QFileInfo(localPath(document)).dir();
    QString line = QStringLiteral("Cloned into ") + projectName(state) + QStringLiteral(" (") + folder.path()
        + QStringLiteral(").");
    // The emptiness check is needed because last() must not be called on an empty list. With an
    // empty log the note simply ends after the folder.
    if (const QStringList lines = reels.log(); !lines.isEmpty())
        line += QLatin1Char(' ') + lines.last();
    return QStringList {line, QStringLiteral("Analysis: ") + folder.filePath(QStringLiteral("reel.json")),
                        QStringLiteral("Template: ") + folder.filePath(QStringLiteral("template.json"))}
        .join(QLatin1Char('\n'));
}

// Waits for the whole pipeline, however long it takes: the clone window's cancel is what ends it
// early. Other requests are answered meanwhile.
QCoro::Task<Result<ToolResult>> cloneReel(AppState &state, ToolArgs args)
{
    const QString url = args.required(QStringLiteral("url"));
    // Checked first so that a request with no place for the project stops before the reel is
    // fetched.
    if (!workspaceState(state).workspaceURL())
        co_return noWorkspace();
    // This reference is used again after the wait, for the error and for the log, so the cloner
    // has to live at least as long as the request.
    ReelCloner &reels = cloner(state);
    const std::optional<QUrl> made = co_await reels.clone(url, args.string(QStringLiteral("name")), state);
    // The cloner keeps its own reason for a failure, which is preferred; the general sentence is
    // used only when it has none.
    if (!made)
        co_return Error {reels.error().value_or(QStringLiteral("The reel was not cloned."))};
    co_return ToolResult::json(Toolbox::timelineJSON(state), clonedNote(state, reels, *made));
}

// The schema lists the ratio labels, but ratio() also checks the word itself through Aspect::named
// and gives its own refusal, so the two must accept the same ratios.
Tool ratioTool(AppState &state)
{
    Tool tool = Tool::immediate(
        QStringLiteral("ratio"),
        QStringLiteral("Show or change the canvas: 9:16 (default), 16:9, 1:1 or 4:5. Everything keeps "
                       "its normalized placement; exports follow."),
        {{QStringLiteral("to"),
          ToolSchema::prop(QStringLiteral("string"), Aspect::ratioChoices() + QLatin1Char('.'),
                           Aspect::ratioLabels())}},
        {}, [&state](const ToolArgs &args) { return ratio(state, args); }, {QStringLiteral("to")});
    tool.openEnums = {QStringLiteral("to")};
    return tool;
}

// Reads the project without altering it; its only write is the file named by "out". Since the
// handler never waits, the template is taken from one consistent state.
Tool templateTool(AppState &state)
{
    return Tool::leavingProject(Tool::immediate(
        QStringLiteral("template"),
        QStringLiteral("The open project's structure as a template: the first video and audio tracks' clips "
                       "as named segments with times, every text with its look. What reel-clone and "
                       "template-import read and write; edit it and import it again, or write one from "
                       "scratch. --out saves it to a file."),
        {{QStringLiteral("out"),
          ToolSchema::string(QStringLiteral("Write the JSON to this path instead of printing it."))}},
        {}, [&state](const ToolArgs &args) { return templateOfProject(state, args); }));
}

// Only the file is mandatory. The name is passed on as an optional, so the import can tell a
// missing name from a given one and choose its own.
Tool templateImportTool(AppState &state)
{
    Tool tool {
        QStringLiteral("template_import"),
        QStringLiteral("Start a project from a template file (JSON: video and audio segments, texts; see "
                       "the guide), or with --here add it to the open project. Video segments become "
                       "named placeholders on the first video track in order, audio segments "
                       "placeholders on the audio track their name gives or the first with room (a new "
                       "one when none has), texts on-screen text clips."),
        {{QStringLiteral("file"), ToolSchema::string(QStringLiteral("The template JSON."))},
         {QStringLiteral("name"),
          ToolSchema::text(
              QStringLiteral("The new project's name (default: the template's name, then the file's)."),
              TextLengths::name)},
         {QStringLiteral("here"),
          ToolSchema::prop(QStringLiteral("boolean"),
                           QStringLiteral("Add to the open project instead of starting one."))}},
        {QStringLiteral("file")},
        {QStringLiteral("name")},
        {}};
    // Arguments are moved into the coroutine, while the state is captured by reference and must
    // still exist when the import resumes.
    tool.run = [&state](ToolArgs args) { return importFile(state, std::move(args)); };
    return tool;
}

// Only the link is mandatory. The tool has no option for an existing project: each run asks for a
// new one, so a workspace is needed in every case.
Tool reelCloneTool(AppState &state)
{
    Tool tool {
        QStringLiteral("reel_clone"),
        QStringLiteral("Clone a reel: fetch it with yt-dlp, have the AI decompose it and draft a template, "
                       "and start a project of placeholders and texts from it. Keys are set in the app's "
                       "Settings \u203a AI. Takes a minute or two. The project folder gets reference.mp4, "
                       "reel.json (the analysis) and template.json."),
        {{QStringLiteral("url"),
          ToolSchema::string(QStringLiteral("The reel's link (Instagram, TikTok, YouTube Shorts\u2026)."))},
         {QStringLiteral("name"),
          ToolSchema::text(QStringLiteral("The project's name (default: from the reel)."),
                           TextLengths::name)}},
        {QStringLiteral("url")},
        {QStringLiteral("name")},
        {}};
    tool.run = [&state](ToolArgs args) { return cloneReel(state, std::move(args)); };
    return tool;
}

} // namespace

// Each tool keeps a reference to this state, so the returned list must not be used after the state
// is gone.
QList<Tool> ToolFamilies::templateTools(AppState &state)
{
    return {ratioTool(state), templateTool(state), templateImportTool(state), reelCloneTool(state)};
}

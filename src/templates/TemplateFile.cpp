/*
 * Reads a template file into a checked template, and writes a project's template back into its
 * folder. Reading passes three gates in order, bytes, JSON shape and `validate()`, and the first
 * that fails gives the user's sentence.
 */
#include "TemplateFile.h"

#include "editor/files/ProjectFiles.h"
#include "model/Try.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// EFBIG has its own sentence, whose 16 MB is written out and must follow `maxBytes` if that
// changes.
QString readFailure(const QString &fileName, int error)
{
    if (error == EFBIG)
        return u"%1 is larger than 16 MB, too large for a template."_s.arg(fileName);
    return u"Could not open %1: %2."_s.arg(fileName, RegularFile::reason(error));
}

} // namespace

namespace TemplateFile {

Result<Template> read(const QUrl &file)
{
    const QString path = localPath(file);
    const QString fileName = QFileInfo(path).fileName();
    const Result<QByteArray, int> bytes = RegularFile::readOrErrno(path, maxBytes);
    if (!bytes)
        return Error {readFailure(fileName, bytes.error())};
    const Result<Template, TemplateReadError> plan
        = Template::read(std::string_view(bytes->constData(), size_t(bytes->size())));
    if (!plan)
        return Error {u"%1 is not a template: %2"_s.arg(fileName, Template::describe(plan.error()))};
    // Runs last, since it needs a template that has been read; its error goes out without the file
    // name.
    TRY(plan->validate());
    return *plan;
}

void keep(AppState &state, Template plan)
{
    const std::optional<QUrl> folder = projectFolder(state);
    if (!folder)
        return;
    // Set before `data()` so that the written JSON carries the project's name; `plan` is a copy,
    // so the caller's template keeps its own.
    plan.name = projectName(state);
    if (const Result<QByteArray> bytes = plan.data())
        (void)AtomicFile::write(QDir(localPath(*folder)).filePath(u"template.json"_s), *bytes);
}

} // namespace TemplateFile

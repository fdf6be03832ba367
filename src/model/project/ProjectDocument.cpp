/*
 * Turns a project into a document and its bytes, and reads it back. The constructor takes the
 * media out of the project and leaves one reference per asset, relative to a folder where it can;
 * AssetRef::fileURL() later resolves a reference against the document's folder. Reading runs in a
 * fixed order: parse the bytes, decode the tree, then hold the decoded project to its ranges.
 */
#include "model/project/ProjectDocument.h"

#include "model/Try.h"
#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"
#include "model/overlays/TextLengths.h"
#include "model/project/ProjectRanges.h"
#include "model/workspace/CanonicalPath.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// No text a project keeps is longer than its brief. A string cut one past that still reads as too
// long, so the ranges cut it to its own length and say the document was changed.
constexpr JsonReadOptions kDocumentReading {.longestString = TextLengths::brief + 1};

const QString kUnwritableNumber
    = QStringLiteral("The data couldn’t be written because it isn’t in the correct format.");

ProjectDocument::AssetRef referenceTo(const MediaAsset &asset, const std::optional<QString> &prefix)
{
    // With the prefix "/films/", a file at "/films/clips/a.mov" is kept as "clips/a.mov". A file
    // outside the folder, or any file when no folder is given, keeps its full local path.
    if (prefix) {
        const QString canonical = canonicalPath(asset.url);
        if (canonical.startsWith(*prefix))
            return {asset.id, canonical.sliced(prefix->size()), std::nullopt};
    }
    return {asset.id, localPath(asset.url), std::nullopt};
}

QString expandingTilde(const QString &path)
{
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.sliced(1);
    return path;
}

bool isAbsoluteReference(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('~'));
}

} // namespace

QUrl ProjectDocument::AssetRef::fileURL(const QUrl &documentFolder) const
{
    // Home paths must be caught here, since joining to the document's folder would take "~" for an
    // ordinary folder name.
    if (isAbsoluteReference(path))
        return QUrl::fromLocalFile(expandingTilde(path));
    return QUrl::fromLocalFile(QDir(localPath(documentFolder)).filePath(path));
}

ProjectDocument::ProjectDocument(const Project &source, const std::optional<QUrl> &relativeTo)
    : project(source)
{
    // Clears only the document's own copy; the loop below still reads the assets from `source`.
    project.assets.clear();
    std::optional<QString> prefix;
    // The closing slash makes the match end at a folder boundary: without it, "/films2/a.mov"
    // would count as lying in "/films". Both sides are canonical paths, so they compare like with
    // like.
    if (relativeTo)
        prefix = canonicalPath(*relativeTo) + QLatin1Char('/');
    for (const MediaAsset &asset : source.assets)
        assetRefs.append(referenceTo(asset, prefix));
}

Result<QByteArray> ProjectDocument::data() const
{
    const std::optional<std::string> text = writeJson(toJson(*this), {.pretty = true, .escapeSlashes = true});
    if (!text)
        return Error {kUnwritableNumber};
    return QByteArray::fromStdString(*text);
}

Result<ProjectDocument> ProjectDocument::read(const QByteArray &bytes)
{
    TRY_LET(const JSONValue tree,
            parseJson(std::string_view(bytes.constData(), bytes.size()), kDocumentReading));
    Result<ProjectDocument> document = decodeJson<ProjectDocument>(tree);
    // Only a decoded project is held to its ranges; a failed result is returned with its error.
    // The outcome stays in `heldToRanges`, for the caller to see.
    if (document)
        document.value().heldToRanges = ProjectRanges::hold(document.value().project);
    return document;
}

JSONValue JsonCodec<ProjectDocument::AssetRef>::encode(const ProjectDocument::AssetRef &ref)
{
    JSONValue::Object object {{u"id"_s, toJson(ref.id)}, {u"path"_s, toJson(ref.path)}};
    putOptional(object, u"bookmark"_s, ref.bookmark);
    return object;
}

ProjectDocument::AssetRef JsonCodec<ProjectDocument::AssetRef>::decode(const JSONValue &value)
{
    // References made from a project carry no bookmark, so the key may be absent; one that was
    // read is written out again by encode().
    const JsonObjectReader o(value);
    return {o.required<QUuid>("id"), o.required<QString>("path"), o.optional<QByteArray>("bookmark")};
}

JSONValue JsonCodec<ProjectDocument>::encode(const ProjectDocument &document)
{
    // `heldToRanges` tells about one reading and is not written. The project's own asset map goes
    // out empty, so `assetRefs` is what carries the media.
    return JSONValue::Object {{u"version"_s, document.version},
                              {u"project"_s, toJson(document.project)},
                              {u"assetRefs"_s, toJson(document.assetRefs)}};
}

ProjectDocument JsonCodec<ProjectDocument>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    ProjectDocument document;
    document.version = o.required<int>("version");
    document.project = o.required<Project>("project");
    document.assetRefs = o.required<QList<ProjectDocument::AssetRef>>("assetRefs");
    return document;
}

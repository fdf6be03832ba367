#pragma once

// The stored form of a project: a workspace project's project.json, a single-file ".vsl"
// document, the recovery file and the copies the workspace writes. Instead of the loaded media it
// holds one reference per media file, relative to the folder the document is written for when
// the file lies inside it, else absolute. Readers resolve each reference with fileURL() and import
// the file again under the reference's id; the project's own asset map is always written empty.
//
// We have no file-bookmark service: no bookmark is written, a bookmark read from a file must be
// valid Base64 but is otherwise kept unused, and every reference resolves by its path.

#include "model/Result.h"
#include "model/project/Project.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

struct ProjectDocument
{
    struct AssetRef
    {
        QUuid id;
        QString path;
        std::optional<QByteArray> bookmark;

        // The file this reference names, for a document read from `documentFolder`: an absolute
        // path (a leading "~" is the home folder) as it is, a relative one inside that folder.
        QUrl fileURL(const QUrl &documentFolder) const;
    };

    // The format every writer writes; readers accept any whole number.
    static constexpr int currentVersion = 5;
    // Far beyond any project a person makes; a larger file is refused before it is read.
    static constexpr qint64 maxBytes = qint64(1) << 30;
    // The document's file type, conforming to JSON.
    static inline const QString contentType = QStringLiteral("com.calderwick.vistrel.vsl");

    int version = currentVersion;
    Project project;
    QList<AssetRef> assetRefs;
    // What read() brought within range (ProjectRanges.h); empty for a document every edit could
    // have written. Never written.
    QStringList heldToRanges;

    ProjectDocument() = default;
    // The document of a project written for `relativeTo` (a folder), or with absolute paths only.
    // Never fails.
    ProjectDocument(const Project &project, const std::optional<QUrl> &relativeTo);

    // Pretty-printed, keys sorted, slashes escaped. Fails, and yields nothing to write, when the
    // project holds a number that is not finite.
    Result<QByteArray> data() const;
    // A whole file's bytes, its values brought within range; fails with the reader's sentence for
    // anything but a well-formed document. A text too long to keep is cut while it is read, so
    // that the read holds little more than the bytes.
    static Result<ProjectDocument> read(const QByteArray &bytes);
};

template<> struct JsonCodec<ProjectDocument::AssetRef>
{
    static JSONValue encode(const ProjectDocument::AssetRef &ref);
    static ProjectDocument::AssetRef decode(const JSONValue &value);
};

template<> struct JsonCodec<ProjectDocument>
{
    static JSONValue encode(const ProjectDocument &document);
    static ProjectDocument decode(const JSONValue &value);
};

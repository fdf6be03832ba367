/*
 * Compares projects and converts them to and from JSON. Decoding reads the asset map first, in
 * either of two shapes, then the tracks, the canvas and the brief. Errors inside the map get their
 * path added on the way out, first the asset's key and then "assets".
 */
#include "Project.h"

#include "TextEquality.h"
#include "Uuid.h"

namespace {

void insertAsset(QHash<QUuid, MediaAsset> &assets, const std::string &key, const nlohmann::json &value)
{
    try {
        const std::optional<QUuid> id = parseUuid(std::string_view(key));
        if (!id)
            throw JsonDecodeError(QStringLiteral("is not keyed by a valid UUID"));
        // A repeated id replaces the asset inserted before it.
        assets.insert(*id, fromJson<MediaAsset>(value));
    } catch (JsonDecodeError &error) {
        // The error is caught by reference, so the bare throw passes on the same object with its
        // path extended. A missing url is then reported at the asset's key followed by ".url".
        error.prependPath(QString::fromStdString(key));
        throw;
    }
}

// Accepts a JSON object keyed by asset id, and the list of alternating ids and assets that
// dictionaries with UUID keys are written as elsewhere; both are empty in every file we write.
QHash<QUuid, MediaAsset> decodeAssets(const nlohmann::json &value)
{
    QHash<QUuid, MediaAsset> assets;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            insertAsset(assets, it.key(), it.value());
        return assets;
    }
    // The list form needs an even length, because entry i is an id and entry i + 1 its asset; this
    // also keeps value[i + 1] in range below.
    if (!value.is_array() || value.size() % 2 != 0)
        throw JsonDecodeError(QStringLiteral("is not a map of assets"));
    for (size_t i = 0; i < value.size(); i += 2) {
        if (!value[i].is_string())
            throw JsonDecodeError(QStringLiteral("is not a map of assets"));
        insertAsset(assets, value[i].get<std::string>(), value[i + 1]);
    }
    return assets;
}

} // namespace

bool Project::operator==(const Project &other) const
{
    return assets == other.assets && tracks == other.tracks && aspect == other.aspect
        && sameText(brief, other.brief);
}

nlohmann::json JsonCodec<Project>::encode(const Project &project)
{
    nlohmann::json object = {{"assets", nlohmann::json::object()},
                             {"tracks", toJson(project.tracks)},
                             {"aspect", toJson(project.aspect)}};
    putOptional(object, "brief", project.brief);
    return object;
}

Project JsonCodec<Project>::decode(const nlohmann::json &value)
{
    const JsonObjectReader o(value);
    Project project;
    // Fetched as a raw node because the map has two accepted shapes, so the path is added by hand
    // below.
    const nlohmann::json &assets = o.requiredValue("assets");
    try {
        project.assets = decodeAssets(assets);
    } catch (JsonDecodeError &error) {
        error.prependPath(QStringLiteral("assets"));
        throw;
    }
    project.tracks = o.required<QList<Track>>("tracks");
    project.aspect = o.required<AspectPreset>("aspect");
    // A project without a brief is accepted; assets, tracks and aspect must be present.
    project.brief = o.optional<QString>("brief");
    return project;
}

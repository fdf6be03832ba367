/*
 * Compares projects and carries them to and from JSON. Decoding reads the asset map in either of
 * two shapes, both passing through one insertion step, then the tracks, the aspect and the
 * optional brief. An error raised inside the map gathers its path on the way out, innermost key
 * first.
 */
#include "model/project/Project.h"

#include "model/json/IDKey.h"
#include "model/json/Uuid.h"
#include "model/text/TextEquality.h"

using namespace Qt::StringLiterals;

namespace {

void insertAsset(IDHash<MediaAsset> &assets, const QString &key, const JSONValue &value)
{
    // Covers both a bad key and a bad asset, so either error names the entry it came from;
    // decode() then puts "assets" in front.
    try {
        const std::optional<QUuid> id = parseUuid(key);
        if (!id)
            throw JsonDecodeError(QStringLiteral("is not keyed by a valid UUID"));
        assets.insert(*id, fromJson<MediaAsset>(value));
    } catch (JsonDecodeError &error) {
        error.prependPath(key);
        throw;
    }
}

// Accepts a JSON object keyed by asset id, and the list of alternating ids and assets that
// dictionaries with UUID keys are written as elsewhere; both are empty in every file we write.
IDHash<MediaAsset> decodeAssets(const JSONValue &value)
{
    IDHash<MediaAsset> assets;
    if (const JSONValue::Object *members = value.members()) {
        for (auto it = members->constBegin(); it != members->constEnd(); ++it)
            insertAsset(assets, it.key(), it.value());
        return assets;
    }
    const JSONValue::Array *elements = value.elements();
    // Ids and assets come in pairs, so an odd count is refused and `i + 1` below stays within the
    // list. An empty list passes and gives an empty map.
    if (!elements || elements->size() % 2 != 0)
        throw JsonDecodeError(QStringLiteral("is not a map of assets"));
    for (qsizetype i = 0; i < elements->size(); i += 2) {
        const QString *key = elements->at(i).string();
        if (!key)
            throw JsonDecodeError(QStringLiteral("is not a map of assets"));
        insertAsset(assets, *key, elements->at(i + 1));
    }
    return assets;
}

} // namespace

bool Project::operator==(const Project &other) const
{
    return assets == other.assets && tracks == other.tracks && aspect == other.aspect
        && sameText(brief, other.brief);
}

JSONValue JsonCodec<Project>::encode(const Project &project)
{
    // An empty object rather than no key at all, because decode() requires "assets".
    JSONValue::Object object {{u"assets"_s, JSONValue::Object()},
                              {u"tracks"_s, toJson(project.tracks)},
                              {u"aspect"_s, toJson(project.aspect)}};
    putOptional(object, u"brief"_s, project.brief);
    return object;
}

Project JsonCodec<Project>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    Project project;
    // Fetched as a raw value because decodeAssets() accepts two shapes, so the key has to be added
    // to an error's path by hand.
    const JSONValue &assets = o.requiredValue("assets");
    try {
        project.assets = decodeAssets(assets);
    } catch (JsonDecodeError &error) {
        error.prependPath(QStringLiteral("assets"));
        throw;
    }
    project.tracks = o.required<QList<Track>>("tracks");
    project.aspect = o.required<AspectPreset>("aspect");
    project.brief = o.optional<QString>("brief");
    return project;
}

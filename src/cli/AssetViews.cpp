// The views of media files and saved looks. A file's picture size, sound and HDR come from the
// loaded media, never from the disk, so a view costs no file access.
#include "Toolbox.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "media/AssetServices.h"
#include "model/workspace/CanonicalPath.h"
#include "render/media/AssetStore.h"

#include <cmath>

namespace {

// Counts clips, not tracks: two clips on one track and one on another give 3.
qint64 usesOf(const Project &project, const QUuid &assetID)
{
    qint64 uses = 0;
    for (const Track &track : project.tracks) {
        for (const Clip &clip : track.clips)
            uses += clip.assetID == assetID ? 1 : 0;
    }
    return uses;
}

// The file lies inside the open project's folder: a copy the project owns, not the user's file.
bool isCopied(const AppState &state, const MediaAsset &asset)
{
    // The slash added to the folder keeps siblings out: for a folder "/v/Film", the file "/v/Film
    // 2/a.mov" does not match. Without a project folder nothing counts as copied.
    const std::optional<QUrl> folder = projectFolder(state);
    return folder && canonicalPath(asset.url).startsWith(canonicalPath(*folder) + QLatin1Char('/'));
}

void insertLoaded(JSONValue::Object &view, const LoadedAsset &loaded)
{
    // Written as a negation so that a NaN width is turned away too. The sound and HDR keys are
    // then left out along with the size.
    if (!(loaded.displaySize.width() > 0))
        return;
    view.insert(QStringLiteral("width"), std::trunc(loaded.displaySize.width()));
    view.insert(QStringLiteral("height"), std::trunc(loaded.displaySize.height()));
    view.insert(QStringLiteral("hasAudio"), loaded.audioTrack.has_value());
    if (loaded.isHDR)
        view.insert(QStringLiteral("hdr"), true);
}

} // namespace

JSONValue Toolbox::assetJSON(const AppState &state, const MediaAsset &asset)
{
    // These keys are present in each view. Of the later ones, "copied" appears just when true, so
    // its absence means no.
    JSONValue::Object view {
        {QStringLiteral("name"), asset.displayName},
        {QStringLiteral("id"), shortID(asset.id)},
        {QStringLiteral("path"), localPath(asset.url)},
        {QStringLiteral("kind"), rawValue(asset.kind)},
        {QStringLiteral("duration"), thousandths(asset.duration)},
        {QStringLiteral("uses"), usesOf(documentState(state).project(), asset.id)},
    };
    // For media not in the store the size and sound keys are missing, which means unknown rather
    // than silent.
    if (const LoadedAsset *loaded = assets(state).find(asset.id))
        insertLoaded(view, *loaded);
    if (isCopied(state, asset))
        view.insert(QStringLiteral("copied"), true);
    return view;
}

JSONValue Toolbox::styleJSON(const CaptionStyle &style, bool isDefault)
{
    // The size is rounded to a whole number, so 41.6 is shown as 42.
    JSONValue::Object view {
        {QStringLiteral("name"), style.name},
        {QStringLiteral("font"), style.fontLabel()},
        {QStringLiteral("size"), std::round(style.fontSize)},
        {QStringLiteral("color"), hex(style.textColor)},
    };
    if (style.uppercase)
        view.insert(QStringLiteral("uppercase"), true);
    // "box" and "outline" carry the colour itself instead of true, so one key tells both that the
    // effect is on and how it looks.
    if (style.backgroundEnabled)
        view.insert(QStringLiteral("box"), hex(style.backgroundColor));
    if (style.shadowEnabled)
        view.insert(QStringLiteral("shadow"), true);
    if (style.outlineEnabled)
        view.insert(QStringLiteral("outline"), hex(style.strokeColor));
    if (isDefault)
        view.insert(QStringLiteral("default"), true);
    return view;
}

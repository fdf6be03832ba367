/*
 * Finds the clip named by the sheet state, pairs it with its asset record and picture shape, and
 * writes a chosen start back. rangePiece() answers in stages: no clip gives none, an unknown asset
 * gives a piece with the clip alone, and an asset that is not loaded keeps the default aspect.
 */
#include "RangePiece.h"

#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SheetState.h"
#include "media/AssetServices.h"
#include "media/clips/ClipCommands.h"
#include "model/project/TimelineTolerances.h"
#include "render/media/AssetStore.h"

#include <cmath>

RangeGeometry::Span RangePiece::span() const
{
    return {asset ? asset->duration : 0, clip.length()};
}

std::optional<RangePiece> rangePiece(const AppState &state)
{
    const std::optional<QUuid> &clipID = sheetState(state).rangeEditClip();
    const Project &project = documentState(state).project();
    const std::optional<Project::ClipLocation> at = clipID ? project.locate(*clipID) : std::nullopt;
    if (!at)
        return std::nullopt;
    RangePiece piece;
    piece.clip = project.tracks.at(at->track).clips.at(at->clip);
    const auto asset = project.assets.constFind(piece.clip.assetID);
    if (asset == project.assets.cend())
        return piece;
    piece.asset = *asset;
    if (const LoadedAsset *loaded = assets(state).find(asset->id))
        piece.aspect = RangeGeometry::pictureAspect(loaded->displaySize);
    return piece;
}

bool rangeMoved(const std::optional<RangePiece> &piece, double start)
{
    return piece && piece->asset && !(std::abs(piece->clip.sourceStart - start) < kTimeTolerance);
}

void applyRange(AppState &state, double start)
{
    // Takes a copy of the id, so the slip does not depend on the sheet state keeping it.
    if (const std::optional<QUuid> clipID = sheetState(state).rangeEditClip())
        // The sheet closes whatever the slip finds, without a word (a track locked meanwhile).
        showRefusal(state, slipClip(state, *clipID, start));
    // Stands outside the condition, after the slip, so a refusal cannot leave the sheet open.
    sheetState(state).rangeEditClip.set(std::nullopt);
}

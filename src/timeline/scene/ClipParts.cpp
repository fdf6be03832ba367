/*
 * Fills in the small parts drawn over a clip's box. A record is built once with its fixed colours
 * and radii, and the layout functions then place its label, badge and level line and show or hide
 * them. Label and badge bitmaps are drawn again only when a text key built from their inputs
 * differs from the one kept in the record, while their frames are set on each showing. A volume
 * that is not finite counts as 100 % throughout.
 */
#include "timeline/scene/ClipParts.h"

#include "kit/Palette.h"
#include "model/project/Levels.h"
#include "render/media/AssetStore.h"

#include <algorithm>
#include <cmath>

namespace timeline {

namespace {

// A label starts past the trim handle (5 in, 3 wide) with room to spare, so a selected clip's
// handle never covers its first letter; it keeps that inset unselected, so it does not shift.
constexpr double labelInset = 12;

Layer handle(bool selected)
{
    Layer layer;
    layer.background = kit::colour(kit::Colour::bright);
    layer.cornerRadius = 1.5;
    layer.hidden = !selected;
    return layer;
}

// Rounds to the nearest whole percent, so 0.756 gives 76. The check comes first because lround has
// no defined result for NaN or infinity; 100 then keeps the badge hidden.
int volumePercent(float volume)
{
    return std::isfinite(volume) ? int(std::lround(double(volume) * 100)) : 100;
}

} // namespace

ClipLayers makeClipLayers(TrackKind kind, bool selected)
{
    ClipLayers layers;
    layers.kind = kind;
    layers.container.background = kit::colour(kit::Colour::control);
    layers.container.cornerRadius = 7;
    layers.badge.hidden = true;
    layers.border.borderColor = kit::colour(kit::Colour::bright);
    layers.border.borderWidth = 2;
    layers.border.cornerRadius = 7;
    layers.border.hidden = !selected;
    layers.leftHandle = handle(selected);
    layers.rightHandle = handle(selected);
    layers.volumeLine.background = kit::colour(kit::Colour::bright, 0.85);
    layers.volumeLine.hidden = true;
    layers.nameLabel.hidden = true;
    return layers;
}

void layoutLabelTile(ClipLayers &layers, const QString &label, double width, double height, double scale)
{
    if (width <= 2 * labelInset) {
        layers.nameLabel.hidden = true;
        return;
    }
    const double labelWidth = std::min(width - 2 * labelInset, 240.0);
    // The key holds the width in whole points, so boxes 124.2 and 124.9 wide share one bitmap.
    // Past 264 points the label stays at 240 and further widening draws nothing new.
    const QString key = label + QLatin1Char('|') + QString::number(qint64(labelWidth)) + QLatin1Char('|')
        + QString::number(scale);
    if (key != layers.nameKey) {
        layers.nameKey = key;
        layers.nameLabel.contents = BadgeRenderer::captionTile(label, labelWidth, 16, scale);
    }
    // The size comes from the bitmap, so this must follow any redraw. The 16-point line is
    // centred: in a box 64 tall it starts at 24.
    layers.nameLabel.frame
        = QRectF(QPointF(labelInset, (height - 16) / 2), layers.nameLabel.contents.pointSize);
    layers.nameLabel.hidden = false;
}

void layoutBadge(ClipLayers &layers, const Clip &clip, const Track &track, double width, double scale,
                 const AssetStore *assets)
{
    const int percent = volumePercent(clip.volume);
    // The test is on the rounded percent, so a volume of 1.004 counts as 100. Writing the width
    // test as a negation also hides the badge for a NaN width.
    if (!clipHasAudio(clip, track, assets) || percent == 100 || !(width > 44)) {
        layers.badge.hidden = true;
        layers.badgeKey.clear();
        return;
    }
    const QString key = QString::number(percent) + QLatin1Char('|') + QString::number(scale);
    if (key != layers.badgeKey) {
        layers.badgeKey = key;
        layers.badge.contents = BadgeRenderer::volumeBadge(percent, scale);
    }
    layers.badge.frame = QRectF(QPointF(5, 4), layers.badge.contents.pointSize);
    layers.badge.hidden = false;
}

void layoutLevelLine(ClipLayers &layers, const Clip &clip, double width, double height, bool strong)
{
    const double volume = std::isfinite(clip.volume) ? clip.volume : 1;
    layers.volumeLine.opacity = strong ? 1 : levelLineFaint;
    // The offset names the line's middle; taking off 0.75 centres the 1.5-point stroke on it.
    layers.volumeLine.frame = QRectF(0, levelLineOffset(clip.volume, height) - 0.75, width, 1.5);
    layers.volumeLine.background = std::abs(volume - 1) < 0.001 ? kit::colour(kit::Colour::bright, 0.85)
                                                                : kit::colour(kit::Colour::insertion, 0.95);
    layers.volumeLine.hidden = false;
}

double levelLineOffset(float volume, double height)
{
    const double level = std::isfinite(volume) ? volume : 1;
    const double loudest = kMaxClipVolume;
    // At volume 1 with the 150 % maximum the fraction is 2/3, so a box 36 tall puts the line at 30
    // × 1/3 + 3 = 13.
    const double fraction = level > 0 ? std::min(level, loudest) / loudest : 0;
    return (height - 6) * (1 - fraction) + 3;
}

bool clipHasAudio(const Clip &clip, const Track &track, const AssetStore *assets)
{
    if (clip.isPlaceholder() || clip.isText())
        return false;
    // Answered before the store is asked, so clips on audio tracks count as having sound while
    // their media is still loading or when there is no store.
    if (track.kind == TrackKind::audio)
        return true;
    const LoadedAsset *loaded = assets ? assets->find(clip.assetID) : nullptr;
    return loaded && loaded->audioTrack.has_value();
}

bool levelLineVisible(const QUuid &clipID, const std::optional<QUuid> &hoveredClip)
{
    return hoveredClip == clipID;
}

QColor audioColor(qsizetype trackIndex, const Project &project)
{
    // The track itself is not counted: index 2 in video, audio, audio has one audio track above
    // it. Clamping keeps an index outside the list from running past its ends.
    const qsizetype end = std::clamp<qsizetype>(trackIndex, 0, project.tracks.size());
    const auto above = std::count_if(project.tracks.cbegin(), project.tracks.cbegin() + end,
                                     [](const Track &track) { return track.kind == TrackKind::audio; });
    return kit::audioLane(int(above));
}

} // namespace timeline

/*
 * Seeks the state's own player, waits for the frame of that time, then paints the caption overlay
 * on a copy of it. The constructor sets the picture size on that player, and the destructor leaves
 * it so.
 */
#include "PreviewPictures.h"

#include "HarnessWait.h"
#include "media/Preview.h"
#include "viewer/widgets/CaptionPreviewOverlay.h"

#include <algorithm>
#include <cmath>

PreviewPictures::PreviewPictures(AppState &state, QSize size)
    : m_state(state)
    , m_size(size)
    , m_overlay(std::make_unique<CaptionPreviewOverlay>(state))
{
    preview(state).player.mediaPlayer().setPictureSize(size);
    m_overlay->resize(size);
}

PreviewPictures::~PreviewPictures() = default;

std::optional<PreviewPictures::Picture> PreviewPictures::at(double time, QString &error)
{
    Preview &shown = preview(m_state);
    // The wait compares frame times with this clamped time: asking for 9 s of a 4 s piece waits
    // for 4 s.
    const double target = std::clamp(time, 0.0, shown.player.duration());
    MediaPlayer &media = shown.player.mediaPlayer();
    // Every seek composes and shows its frame anew; one shown before it may be of another build.
    bool fresh = false;
    // Connected before the seek so that no frame is missed, and disconnected before returning
    // because the lambda refers to locals.
    const QMetaObject::Connection counting
        = QObject::connect(&media, &MediaPlayer::frameShown,
                           [&](double at) { fresh = fresh || std::abs(at - target) < 1.0 / 1200; });
    shown.seek(time);
    const bool arrived = harness::waitFor([&] { return fresh; });
    QObject::disconnect(counting);
    if (!arrived) {
        error = QStringLiteral("the preview never showed %1 s").arg(target, 0, 'f', 3);
        return std::nullopt;
    }
    Picture picture;
    picture.bare = media.shownFrame()->frame.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.shown = picture.bare.copy();
    m_overlay->render(&picture.shown, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

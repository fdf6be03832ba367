#pragma once

// The preview as a person sees it, paused at a time: the editor's own player sought there and its
// picture shown, with the viewer's caption overlay (placeholder plate, texts and caption bars)
// painted over it as the window lays it over the player. Pictures are composed at `size`, the
// canvas' shape.

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class AppState;
class CaptionPreviewOverlay;

class PreviewPictures
{
public:
    struct Picture
    {
        // What the player composed, and the same with the overlay painted on.
        QImage bare;
        QImage shown;
    };

    PreviewPictures(AppState &state, QSize size);
    ~PreviewPictures();

    // The preview at `time` once its frame is shown; the error says what never came.
    std::optional<Picture> at(double time, QString &error);

private:
    AppState &m_state;
    QSize m_size;
    std::unique_ptr<CaptionPreviewOverlay> m_overlay;
};

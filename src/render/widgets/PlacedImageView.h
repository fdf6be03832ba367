#pragma once

// A bitmap placed on the canvas (CaptionRenderer::Placement), drawn over a picture: the canvas is
// shown at `frame` when given, else fitted into the view and centred. The two views below put the
// placement of a caption bar and of a text into it; the preview's caption overlay and the style
// previews show them. Transparent for the pointer: clicks reach the view beneath.
//
// Threads: main thread.

#include "model/overlays/TextOverlay.h"
#include "render/captions/CaptionRenderer.h"

#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <optional>

class PlacedImageView : public QWidget
{
    Q_OBJECT

public:
    explicit PlacedImageView(QWidget *parent = nullptr);

    void setPlaced(std::optional<CaptionRenderer::Placement> placed);
    void setVideoSize(QSizeF videoSize);
    void setFrame(std::optional<QRectF> frame);
    const std::optional<CaptionRenderer::Placement> &placed() const { return m_placed; }
    QSizeF videoSize() const { return m_videoSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // A view that places its own bitmap places it again for the new canvas size.
    virtual void replace() { }

private:
    std::optional<CaptionRenderer::Placement> m_placed;
    QSizeF m_videoSize {1080, 1920};
    std::optional<QRectF> m_frame;
};

// A caption bar placed as the export burns it in: words, style and placement.
class CaptionOverlayView : public PlacedImageView
{
    Q_OBJECT

public:
    explicit CaptionOverlayView(QWidget *parent = nullptr);

    void setCaption(const std::optional<QString> &text, const CaptionStyle &style,
                    const CaptionPlacement &placement);

protected:
    void replace() override;

private:
    std::optional<QString> m_text;
    CaptionStyle m_style;
    CaptionPlacement m_placement;
};

// An on-screen text with its centre on the text's centre.
class TextOverlayItemView : public PlacedImageView
{
    Q_OBJECT

public:
    explicit TextOverlayItemView(QWidget *parent = nullptr);

    void setOverlay(const TextOverlay &overlay);

protected:
    void replace() override;

private:
    std::optional<TextOverlay> m_overlay;
};

#pragma once

// The left column of the style editor: the 9:16 stage with the sample in the edited style under
// the safe-area guides switched on, a row of small controls, and a note.
// - A caption style shows "This is how your captions look" as a caption bar at the pane's own
//   placement, which the compact placement controls move; a text favourite shows "Your text" over
//   "looks like this" centred, and has no placement controls, since texts are placed by dragging.
// - The guides menu writes the switches the viewer shares (viewer/GuideSwitches.h): a guide
//   switched here shows in the viewer, and one switched there shows here, at once.
// The placement is the pane's alone: it never reaches the style or a store.
//
// Threads: main thread.

#include "model/overlays/CaptionPlacement.h"
#include "model/overlays/CaptionStyle.h"

#include <QWidget>

class CaptionOverlayView;
class GuidesMenu;
class PlacedImageView;
class PlacementControls;
class SafeAreaGuidesView;
class StylePreviewStage;
class TextOverlayItemView;

class StylePreviewPane : public QWidget
{
    Q_OBJECT

public:
    StylePreviewPane(bool forText, CaptionPlacement placement, QWidget *parent = nullptr);

    void setStyle(const CaptionStyle &style);
    const CaptionPlacement &placement() const { return m_placement; }

    PlacedImageView *sample() const;
    SafeAreaGuidesView *guides() const { return m_guides; }
    // Null for a text favourite.
    PlacementControls *placementControls() const { return m_placementControls; }
    GuidesMenu *guidesMenu() const { return m_guidesMenu; }

private:
    void showSample();

    CaptionPlacement m_placement;
    CaptionStyle m_style;
    StylePreviewStage *m_stage = nullptr;
    // One of the two, by the kind of style.
    CaptionOverlayView *m_caption = nullptr;
    TextOverlayItemView *m_text = nullptr;
    SafeAreaGuidesView *m_guides = nullptr;
    PlacementControls *m_placementControls = nullptr;
    GuidesMenu *m_guidesMenu = nullptr;
};

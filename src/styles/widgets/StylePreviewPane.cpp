/*
 * Builds the preview column and feeds the edited style to its sample. The constructor creates one
 * of two sample views by the kind of style, and the other pointer stays null; sample() and
 * showSample() choose by testing m_text. setStyle() and the placement controls each store their
 * value and then call showSample(), which hands the view the whole state again. The constructor
 * itself shows no sample, so the owner has to call setStyle() once to fill the pane.
 */
#include "StylePreviewPane.h"

#include "StylePreviewStage.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "render/widgets/PlacedImageView.h"
#include "viewer/GuideSwitches.h"
#include "viewer/widgets/GuidesMenu.h"
#include "viewer/widgets/PlacementControls.h"
#include "viewer/widgets/SafeAreaGuidesView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr QSizeF paneCanvas {1080, 1920};
constexpr int paneSpacing = 12, margin = 16, controlSpacing = 8;

const QString captionSample = QStringLiteral("This is how your captions look");
const QString textSample = QStringLiteral("Your text\nlooks like this");

QLabel *note(bool forText, QWidget *parent)
{
    QLabel *label = kit::makeNote(
        forText ? QStringLiteral("9:16 preview · each text is placed by dragging it in the viewer")
                : QStringLiteral("9:16 preview · position is set per subtitle track in its panel"),
        kit::TextRole::caption, kit::Colour::textSecondary, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

StylePreviewPane::StylePreviewPane(bool forText, CaptionPlacement placement, QWidget *parent)
    : QWidget(parent)
    , m_placement(placement)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(paneSpacing);

    m_stage = new StylePreviewStage(this);
    // Both kinds of view start without a parent; addLayer() below gives them to the stage, which
    // then owns them.
    if (forText)
        m_text = new TextOverlayItemView;
    else
        m_caption = new CaptionOverlayView;
    sample()->setVideoSize(paneCanvas);
    m_stage->addLayer(sample());
    m_guides = new SafeAreaGuidesView;
    m_guides->setVideoSize(paneCanvas);
    // Added after the sample, because a later child lies on top: the guides must stay visible over
    // the text.
    m_stage->addLayer(m_guides);
    new GuideOptionsReader([guides = m_guides](const GuideOptions &options) { guides->setOptions(options); },
                           m_guides);
    // The stretch of 1 gives the stage all the spare height, while the controls and the note keep
    // their own.
    layout->addWidget(m_stage, 1);

    auto *controls = new QHBoxLayout;
    controls->setSpacing(controlSpacing);
    controls->addStretch(1);
    if (!forText) {
        m_placementControls = new PlacementControls(placement, PlacementControls::Width::compact, this);
        connect(m_placementControls, &PlacementControls::placementChanged, this,
                [this](const CaptionPlacement &next) {
                    // Stored first, since showSample() reads m_placement and not the signal's
                    // argument.
                    m_placement = next;
                    showSample();
                });
        controls->addWidget(m_placementControls);
    }
    m_guidesMenu = new GuidesMenu(this);
    kit::hideMenuArrow(*m_guidesMenu);
    controls->addWidget(m_guidesMenu);
    controls->addStretch(1);
    layout->addLayout(controls);
    layout->addWidget(note(forText, this));
}

// The constructor already calls this, so it may only be used once one of the two views exists.
PlacedImageView *StylePreviewPane::sample() const
{
    if (m_text)
        return m_text;
    return m_caption;
}

void StylePreviewPane::setStyle(const CaptionStyle &style)
{
    m_style = style;
    showSample();
}

void StylePreviewPane::showSample()
{
    // A text sits at the middle of the canvas (0.5, 0.5) and ignores m_placement, which matters to
    // captions alone.
    if (m_text)
        m_text->setOverlay(TextOverlay {textSample, m_style, 0.5, 0.5});
    else
        m_caption->setCaption(captionSample, m_style, m_placement);
}

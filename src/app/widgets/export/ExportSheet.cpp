/*
 * Lets the person set an export's options and start it. Control runs in a circle: a picker's
 * choice is written to the export state, the field's change signal calls refresh, and refresh sets
 * every control and text again from the state. The same path covers changes made elsewhere, such
 * as a new clip request or an edited project. Since texts may wrap and parts may be hidden,
 * refresh ends by fitting the height, and event does so again when the layouts ask for it.
 */
#include "app/widgets/export/ExportSheet.h"

#include "editor/state/DocumentState.h"
#include "export/ExportCommands.h"
#include "export/ExportState.h"
#include "kit/Spacing.h"
#include "kit/widgets/controls/SegmentedPicker.h"
#include "kit/widgets/sheets/SheetFrame.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "media/AssetServices.h"
#include "model/text/TimeFormat.h"
#include "platform/process/Async.h"
#include "render/composition/CompositionBuilder.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr int sheetWidth = 380;
// These numbers are both the segments' labels and their ids, so a chosen id is stored as the frame
// rate without a lookup.
constexpr std::array<int, 3> frameRates {24, 30, 60};
constexpr std::array<ExportResolution, 3> resolutions {ExportResolution::hd, ExportResolution::qhd,
                                                       ExportResolution::uhd};
constexpr int normalRange = 0, hdrRange = 1;

// A titled option: the title, the control and the footer under it, wrapped in the sheet's width.
QWidget *optionRow(const QString &title, QWidget *content, QLabel *footer)
{
    // Wrapping makes the row's height depend on its width, which is why the sheet needs fitHeight.
    footer->setWordWrap(true);
    auto *row = new QWidget;
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kit::Spacing::small);
    layout->addWidget(kit::makeLabel(title, kit::TextRole::callout, kit::Weight::semibold));
    layout->addWidget(content);
    layout->addWidget(footer);
    return row;
}

// No request means the whole project is exported; a request narrows it to one clip or to that
// clip's sound.
QString sheetTitle(const std::optional<ExportClipRequest> &request)
{
    if (!request)
        return QStringLiteral("Export");
    return request->audioOnly ? QStringLiteral("Export audio") : QStringLiteral("Export clip");
}

QString dynamicRangeNote(bool hasHDR, bool hdr)
{
    // Tested before the choice, so a project without HDR footage gets this note even while the
    // stored options still ask for HDR.
    if (!hasHDR)
        return QStringLiteral("No HDR footage in this project");
    return hdr ? QStringLiteral("HLG, 10-bit HEVC, like the original iPhone footage")
               : QStringLiteral("Tone-mapped to standard range, H.264");
}

// A clip request counts its own range, so 12.5 to 20 gives 7.5 seconds. Otherwise the longer of
// picture and sound counts: 10 seconds of video under 14 of audio gives 14.
double exportLength(const AppState &state)
{
    if (const std::optional<ExportClipRequest> &request = exportState(state).exportClip())
        return request->rangeEnd - request->rangeStart;
    return std::max(documentState(state).project().videoDuration(),
                    documentState(state).project().audioDuration());
}

} // namespace

ExportSheet::ExportSheet(AppState &state, QWidget *window)
    : kit::SheetFrame(QStringLiteral("Export"), window)
    , m_state(state)
{
    setObjectName(QStringLiteral("ExportSheet"));
    setFixedWidth(sheetWidth);
    QVBoxLayout *layout = content();
    layout->setSpacing(kit::Spacing::section);

    m_audioNote = kit::makeNote(QStringLiteral("AAC in an M4A file, with the clip's own level applied."),
                                kit::TextRole::subheadline);
    layout->addWidget(m_audioNote);

    // The options are built even for an audio export. Refresh shows either this block or the note,
    // so a change of request needs no rebuilding.
    m_options = new QWidget;
    auto *options = new QVBoxLayout(m_options);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(kit::Spacing::section);
    m_resolution = new SegmentedPicker;
    // The enum's value serves as the segment's id, and the chosen handler below casts it back, so
    // the two casts must stay a pair.
    for (ExportResolution resolution : resolutions)
        m_resolution->addSegment(Resolution::label(resolution), static_cast<int>(resolution));
    m_frameRate = new SegmentedPicker;
    for (int rate : frameRates)
        m_frameRate->addSegment(QString::number(rate), rate);
    m_dynamicRange = new SegmentedPicker;
    m_dynamicRange->addSegment(QStringLiteral("Normal"), normalRange);
    m_dynamicRange->addSegment(QStringLiteral("HDR"), hdrRange);
    m_resolutionFooter = kit::makeLabel({}, kit::TextRole::subheadline, kit::Colour::textSecondary);
    m_frameRateFooter = kit::makeLabel({}, kit::TextRole::subheadline, kit::Colour::textSecondary);
    m_dynamicRangeFooter = kit::makeLabel({}, kit::TextRole::subheadline, kit::Colour::textSecondary);
    options->addWidget(optionRow(QStringLiteral("Resolution"), m_resolution, m_resolutionFooter));
    options->addWidget(optionRow(QStringLiteral("Frame rate"), m_frameRate, m_frameRateFooter));
    options->addWidget(optionRow(QStringLiteral("Dynamic range"), m_dynamicRange, m_dynamicRangeFooter));
    layout->addWidget(m_options);

    auto *bottom = new QHBoxLayout;
    m_length = kit::makeLabel({}, kit::TextRole::subheadline, kit::Colour::textSecondary);
    QPushButton *cancel = kit::makeButton(QStringLiteral("Cancel"), kit::ButtonRole::bordered);
    QPushButton *exportButton = kit::makeButton(QStringLiteral("Export…"), kit::ButtonRole::prominent);
    bottom->addWidget(m_length);
    bottom->addStretch(1);
    bottom->addWidget(cancel);
    bottom->addWidget(exportButton);
    layout->addLayout(bottom);

    connect(cancel, &QPushButton::clicked, this, &ExportSheet::reject);
    // The click starts the confirmation as a detached task and does not close the sheet itself.
    // The closure captures the state, not the sheet.
    connect(exportButton, &QPushButton::clicked, this, [&state] { Async::detach(confirmExport(state)); });
    connect(m_resolution, &SegmentedPicker::chosen, this,
            [&state](int id) { exportState(state).exportResolution.set(static_cast<ExportResolution>(id)); });
    // Copies the options, changes one field and stores the whole again, so choosing a frame rate
    // keeps the dynamic range. While the options are cleared it does nothing, so a late choice
    // cannot bring them back.
    const auto writeOptions = [&state](const std::function<void(CompositionBuilder::Output &)> &change) {
        std::optional<CompositionBuilder::Output> options = exportState(state).exportOptions();
        if (!options)
            return;
        change(*options);
        exportState(state).exportOptions.set(options);
    };
    // writeOptions is captured by value because it is local to the constructor, while the
    // connection lasts beyond it.
    connect(m_frameRate, &SegmentedPicker::chosen, this,
            [writeOptions](int rate) { writeOptions([rate](auto &options) { options.frameRate = rate; }); });
    connect(m_dynamicRange, &SegmentedPicker::chosen, this,
            [writeOptions](int id) { writeOptions([id](auto &options) { options.hdr = id == hdrRange; }); });
    for (ObservedSignals *field : std::initializer_list<ObservedSignals *> {
             &exportState(state).exportOptions, &exportState(state).exportResolution,
             &exportState(state).exportClip, &documentState(state).project})
        connect(field, &ObservedSignals::changed, this, &ExportSheet::refresh);
    // The signals report only later changes, so the first filling is done by hand, after all the
    // controls exist.
    refresh();
}

void ExportSheet::reject()
{
    // Clearing the options sets off a refresh while the sheet is still there, which is why refresh
    // must cope with an empty field. The chosen resolution is left as it is.
    exportState(m_state).exportOptions.set(std::nullopt);
    kit::SheetFrame::reject();
}

// Derives everything from the state and writes nothing back to it, so it can run any number of
// times and in any order of field changes.
void ExportSheet::refresh()
{
    const std::optional<ExportClipRequest> &request = exportState(m_state).exportClip();
    const bool audioOnly = request && request->audioOnly;
    setTitle(sheetTitle(request));
    setSubtitle(request ? request->name : QString());
    m_audioNote->setVisible(audioOnly);
    m_options->setVisible(!audioOnly);

    const AspectPreset aspect = documentState(m_state).project().aspect;
    const ExportResolution resolution = exportState(m_state).exportResolution();
    m_resolution->setCurrent(static_cast<int>(resolution));
    m_resolutionFooter->setText(Resolution::detail(resolution, aspect) + QStringLiteral(" · ")
                                + Aspect::ratioLabel(aspect));

    // Default options stand in while the field is empty, for display only.
    const CompositionBuilder::Output options
        = exportState(m_state).exportOptions().value_or(CompositionBuilder::Output {});
    m_frameRate->setCurrent(options.frameRate);
    const QString rateNote = QStringLiteral("Frames per second");
    m_frameRateFooter->setText(
        options.frameRate > 30
            ? rateNote + QStringLiteral(". 60 only adds frames when the footage was shot at 60.")
            : rateNote);

    const bool hasHDR = CompositionBuilder::isHDR(documentState(m_state).project(), assets(m_state));
    m_dynamicRange->setEnabled(hasHDR);
    // HDR is marked only when it is both asked for and possible. Without HDR footage the picker
    // shows Normal, but the stored choice is kept and shows again if such footage is added.
    m_dynamicRange->setCurrent(options.hdr && hasHDR ? hdrRange : normalRange);
    m_dynamicRangeFooter->setText(dynamicRangeNote(hasHDR, options.hdr));

    m_length->setText(TimeFormat::timecode(exportLength(m_state)) + QStringLiteral(" long"));
    // Comes last because the height depends on the texts and the visibility set above.
    fitHeight();
}

// A footer that wraps onto another line changes the height the sheet needs only once the layouts
// between them have settled, one turn of the event loop each; the last of them asks the sheet's.
bool ExportSheet::event(QEvent *event)
{
    // The base class handles the event first, so the measuring that follows sees its work; its
    // answer is returned unchanged.
    const bool handled = kit::SheetFrame::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fitHeight();
    return handled;
}

// The width is fixed and a footer may wrap: the height is the one this width needs, where
// adjustSize() would measure it at the content's own, wider, preferred width.
void ExportSheet::fitHeight()
{
    // heightForWidth gives -1 when nothing in the layout depends on the width; the minimum height
    // then wins. Resizing to the size already held changes nothing, so repeated layout requests
    // come to rest.
    resize(sheetWidth, std::max(heightForWidth(sheetWidth), minimumSizeHint().height()));
}

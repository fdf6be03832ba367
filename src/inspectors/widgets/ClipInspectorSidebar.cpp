/*
 * Keeps a scroll pane in step with the selected clip. Each change of the project, the selection or
 * the thumbnail revision runs refresh(), which works out the wanted branch, has build() replace
 * the page if the old one no longer fits, and hands the clip to the media or slot sections.
 * m_branch and m_text record what the present page was built for, so they must change together
 * with it.
 */
#include "ClipInspectorSidebar.h"

#include "MediaSections.h"
#include "PaneParts.h"
#include "PlaceholderSections.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "editor/state/TimelineViewState.h"
#include "inspectors/InspectorRows.h"

#include <QVBoxLayout>

ClipInspectorSidebar::ClipInspectorSidebar(AppState &state, TextSectionsFactory textSections, QWidget *parent)
    : QScrollArea(parent)
    , m_state(state)
    , m_textSections(std::move(textSections))
{
    setObjectName(QStringLiteral("ClipInspectorSidebar"));
    PaneParts::setUpPane(this, paneWidth);
    for (ObservedSignals *field : std::initializer_list<ObservedSignals *> {
             &documentState(state).project, &selectionState(state).selection,
             &timelineViewState(state).thumbnailRevision})
        connect(field, &ObservedSignals::changed, this, &ClipInspectorSidebar::refresh);
    // With no clip selected the wanted branch equals the initial Branch::none, so this first call
    // builds no page.
    refresh();
}

MediaSections *ClipInspectorSidebar::media() const
{
    return qobject_cast<MediaSections *>(m_content);
}

PlaceholderSections *ClipInspectorSidebar::slot() const
{
    return qobject_cast<PlaceholderSections *>(m_content);
}

ClipInspectorSidebar::Branch ClipInspectorSidebar::wantedBranch() const
{
    const std::optional<InspectedClip> inspected = inspectedClip(m_state);
    if (!inspected)
        return Branch::none;
    switch (inspectorBranch(inspected->clip)) {
    case InspectorBranch::slot:
        return Branch::slot;
    case InspectorBranch::text:
        return Branch::text;
    case InspectorBranch::media:
        break;
    }
    return inspected->track.kind == TrackKind::video ? Branch::videoMedia : Branch::otherMedia;
}

// Call only while a clip is inspected, as build() does for Branch::text: the optional is read
// unchecked. The id kept here lets refresh() tell one text from another.
QWidget *ClipInspectorSidebar::textSections(QWidget *page)
{
    const std::optional<InspectedClip> inspected = inspectedClip(m_state);
    m_text = inspected->clip.id;
    if (m_textSections)
        return m_textSections(m_state, inspected->clip, inspected->track, page);
    auto *empty = new QWidget(page);
    empty->setObjectName(QStringLiteral("TextClipSections"));
    return empty;
}

void ClipInspectorSidebar::build(Branch branch)
{
    m_branch = branch;
    // The page has no parent until setWidget() hands it to the scroll area.
    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(18);
    switch (branch) {
    case Branch::none:
        m_content = nullptr;
        break;
    case Branch::slot:
        m_content = new PlaceholderSections(m_state, page);
        break;
    case Branch::text:
        m_content = textSections(page);
        break;
    case Branch::videoMedia:
    case Branch::otherMedia:
        m_content = new MediaSections(m_state, branch == Branch::videoMedia, page);
        break;
    }
    if (m_content)
        layout->addWidget(m_content);
    layout->addStretch(1);
    // The old page goes later: a control of it may be the one whose signal led here.
    if (QWidget *old = takeWidget())
        old->deleteLater();
    setWidget(page);
}

void ClipInspectorSidebar::refresh()
{
    const Branch branch = wantedBranch();
    const std::optional<InspectedClip> inspected = inspectedClip(m_state);
    // The clip is read only after the branch proves to be text, which wantedBranch() returns only
    // when there is a clip. Going from one text to another rebuilds; an edit to the same text does
    // not.
    const bool fresh = branch != m_branch || (branch == Branch::text && inspected->clip.id != m_text);
    if (fresh)
        build(branch);
    if (!inspected)
        return;
    if (MediaSections *sections = media())
        sections->showClip(*inspected);
    else if (PlaceholderSections *sections = slot())
        sections->showClip(*inspected);
    // Measured only after showClip() has filled the sections, since texts and hidden rows change
    // the height.
    if (fresh)
        PaneParts::measureAfresh(*widget());
}

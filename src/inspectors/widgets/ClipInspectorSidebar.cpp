#include "ClipInspectorSidebar.h"

#include "InspectorLook.h"
#include "MediaSections.h"
#include "PlaceholderSections.h"
#include "editor/AppState.h"
#include "inspectors/InspectorRows.h"

#include <QVBoxLayout>

ClipInspectorSidebar::ClipInspectorSidebar(AppState &state, QWidget *parent)
    : QScrollArea(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("ClipInspectorSidebar"));
    InspectorLook::setUpPane(this, paneWidth);
    for (ObservedSignals *field : std::initializer_list<ObservedSignals *> {&state.project, &state.selection,
                                                                            &state.thumbnailRevision})
        connect(field, &ObservedSignals::changed, this, &ClipInspectorSidebar::refresh);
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

void ClipInspectorSidebar::build(Branch branch)
{
    m_branch = branch;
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
        // The text clip's own sections come with the on-screen texts' views; until then the
        // place stays empty under their name.
        m_content = new QWidget(page);
        m_content->setObjectName(QStringLiteral("TextClipSections"));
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
    if (branch != m_branch)
        build(branch);
    const std::optional<InspectedClip> inspected = inspectedClip(m_state);
    if (!inspected)
        return;
    if (MediaSections *sections = media())
        sections->showClip(*inspected);
    else if (PlaceholderSections *sections = slot())
        sections->showClip(*inspected);
}

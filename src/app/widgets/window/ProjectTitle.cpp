/*
 * Stacks the name field over a small status line and keeps that line in step with the document.
 * The name field follows the state by itself; only the status text is handled here, computed
 * afresh by windowSubtitle() whenever the project's URL or its dirty flag changes.
 */
#include "app/widgets/window/ProjectTitle.h"

#include "app/widgets/window/ProjectNameField.h"
#include "app/widgets/window/WindowTitle.h"
#include "editor/state/DocumentState.h"
#include "kit/widgets/text/Labels.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The name field draws its text this far in from its edge; the subtitle lines up with it.
constexpr int textIndent = 2;

} // namespace

ProjectTitle::ProjectTitle(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_subtitle(new QLabel(this))
{
    setObjectName(QStringLiteral("ProjectTitle"));
    m_subtitle->setObjectName(QStringLiteral("ProjectSubtitle"));
    m_subtitle->setFont(kit::font(kit::TextRole::subheadline));
    kit::setTone(*m_subtitle, kit::Colour::textSecondary);
    m_subtitle->setIndent(textIndent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Equal stretches above and below keep the lines centred in the toolbar's height, also when
    // the subtitle is hidden and the name stands alone.
    column->addStretch(1);
    column->addWidget(new ProjectNameField(state, this));
    column->addWidget(m_subtitle);
    column->addStretch(1);
    // The signals report only later changes, so the first text is set by hand.
    showSubtitle();
    connect(&documentState(state).projectURL, &ObservedSignals::changed, this, &ProjectTitle::showSubtitle);
    connect(&documentState(state).isDirty, &ObservedSignals::changed, this, &ProjectTitle::showSubtitle);
}

void ProjectTitle::showSubtitle()
{
    const QString subtitle = windowSubtitle(m_state);
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

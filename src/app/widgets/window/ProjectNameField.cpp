/*
 * Shows the project's name in a line edit and sends an edited text to the workspace as a rename.
 * The modified flag separates typing from text set by the program: showName() clears it, and
 * commit() does nothing without it. Every way out of an edit ends in showName(), so the field
 * falls back to the state's name.
 */
#include "app/widgets/window/ProjectNameField.h"

#include "editor/files/ProjectFiles.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"

#include <QKeyEvent>

namespace {

constexpr int fieldWidth = 220;

} // namespace

ProjectNameField::ProjectNameField(AppState &state, QWidget *parent)
    : QLineEdit(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("ProjectNameField"));
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setFixedWidth(fieldWidth);
    setFont(kit::font(kit::TextRole::headline));
    showFieldBackground(false);
    showName();
    connect(&documentState(state).projectURL, &ObservedSignals::changed, this, &ProjectNameField::showName);
    connect(this, &QLineEdit::editingFinished, this, &ProjectNameField::commit);
}

void ProjectNameField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The order matters: showName() clears the modified flag first, so the editingFinished that
    // losing focus brings finds nothing to commit.
    showName();
    clearFocus();
}

void ProjectNameField::focusInEvent(QFocusEvent *event)
{
    showFieldBackground(true);
    QLineEdit::focusInEvent(event);
}

void ProjectNameField::focusOutEvent(QFocusEvent *event)
{
    showFieldBackground(false);
    QLineEdit::focusOutEvent(event);
}

void ProjectNameField::showFieldBackground(bool shown)
{
    QPalette colours = palette();
    // Only the opacity changes, from 0.0 at rest to 1.0 with focus.
    colours.setColor(QPalette::Base, kit::colour(kit::Colour::field, shown ? 1.0 : 0.0));
    setPalette(colours);
}

void ProjectNameField::commit()
{
    // editingFinished comes for Return and again for the loss of focus that may follow it.
    if (!isModified())
        return;
    // Cleared before the rename, so a second editingFinished arriving during it returns at once.
    setModified(false);
    showRefusal(m_state, m_state.ports().workspace.renameCurrentProject(m_state, text()));
    showName();
    clearFocus();
}

void ProjectNameField::showName()
{
    setText(projectName(m_state));
    setModified(false);
    // A name wider than the field then shows its beginning, not its end.
    setCursorPosition(0);
}

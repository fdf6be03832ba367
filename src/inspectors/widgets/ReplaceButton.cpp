/*
 * Builds an icon button that, when clicked, opens the replace panel for the current selection and
 * hands its result to showRefusal.
 */
#include "ReplaceButton.h"

#include "PaneParts.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "media/ImportCommands.h"

#include <QPushButton>

QPushButton *replaceClipButton(AppState &state, QWidget *parent)
{
    auto *button = PaneParts::smallButton(QStringLiteral("arrow.triangle.2.circlepath"), {}, parent);
    button->setObjectName(QStringLiteral("Replace"));
    // The lambda holds `state` by reference, so the state must outlive the button.
    QObject::connect(button, &QPushButton::clicked, button, [&state] {
        if (const std::optional<QUuid> selection = selectionState(state).selection())
            showRefusal(state, replaceClipPanel(state, *selection));
    });
    return button;
}

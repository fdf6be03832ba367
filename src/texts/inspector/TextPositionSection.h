#pragma once

// The "Position" section of the text inspector: X and Y in percent of the frame, each committing
// one "Move Text" step with the other axis as it is, "Center", disabled while the text sits at the
// centre, and a hint on moving the text in the viewer. Numbers that are no finite number are
// refused by the fields themselves. Main thread.

#include "kit/widgets/SidebarSection.h"
#include "model/overlays/TextOverlay.h"

#include <QUuid>

#include <functional>

class AppState;
class NumberField;
class QPushButton;

class TextPositionSection : public SidebarSection
{
    Q_OBJECT

public:
    TextPositionSection(AppState &state, const QUuid &clipID, std::function<TextOverlay()> overlay,
                        QWidget *parent = nullptr);

    void refresh(const TextOverlay &overlay);
    NumberField *xField() const { return m_x; }
    QPushButton *centerButton() const { return m_center; }

private:
    NumberField *m_x;
    NumberField *m_y;
    QPushButton *m_center;
};

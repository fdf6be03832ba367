/*
 * Shows a text's place as two percent fields and a button that centres it. A commit turns the
 * percentage into a fraction of the frame and passes it to setTextPosition(), whose result goes to
 * showRefusal(). The fields are set again when the owner calls refresh() with the text as it then
 * is.
 */
#include "TextPositionSection.h"

#include "TextInspectorRows.h"
#include "inspectors/widgets/NumberField.h"
#include "inspectors/widgets/PaneParts.h"
#include "kit/widgets/text/Labels.h"
#include "texts/TextCommands.h"

#include "editor/state/RefusalAlert.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TextPositionSection::TextPositionSection(AppState &state, const QUuid &clipID,
                                         std::function<TextOverlay()> overlay, QWidget *parent)
    : SidebarSection(QStringLiteral("Position"), parent)
{
    m_x = new NumberField({QStringLiteral("X"), QStringLiteral("%"),
                           [&state, clipID, overlay](double percent) {
                               // The other axis is read at the moment of the commit, not when the
                               // field was made, so a text moved in the meantime keeps its new y.
                               // Entering 25 for X passes 0.25.
                               showRefusal(state, setTextPosition(state, clipID, percent / 100, overlay().y));
                           }},
                          this);
    m_y = new NumberField({QStringLiteral("Y"), QStringLiteral("%"),
                           [&state, clipID, overlay](double percent) {
                               showRefusal(state, setTextPosition(state, clipID, overlay().x, percent / 100));
                           }},
                          this);
    auto *fields = new QWidget(this);
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_x);
    row->addWidget(m_y);
    row->addStretch(1);
    addRow(fields);
    m_center = PaneParts::smallButton({}, QStringLiteral("Center"), this);
    connect(m_center, &QPushButton::clicked, this,
            [&state, clipID] { showRefusal(state, centerText(state, clipID)); });
    addRow(m_center, Qt::AlignLeft);
    addRow(kit::makeNote(QStringLiteral("Drag the text in the viewer to move it; drag a corner to resize. "
                                        "Snaps to the center of the frame."),
                         kit::TextRole::caption, kit::Colour::textTertiary, this));
}

void TextPositionSection::refresh(const TextOverlay &overlay)
{
    m_x->setValue(overlay.x * 100);
    m_y->setValue(overlay.y * 100);
    // The test has a small tolerance: at 50.03 percent on both axes the text counts as centred and
    // the button is off.
    m_center->setEnabled(!isCentred(overlay));
}

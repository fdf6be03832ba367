#include "SettingsColumn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace SettingsColumn {

void place(QWidget &pane, QWidget &column)
{
    auto *frame = new QWidget(&pane);
    frame->setObjectName(QStringLiteral("SettingsColumnFrame"));
    frame->setMaximumWidth(frameWidth);
    // The column grows to its own limits and no further, from the frame's top and leading edge.
    auto *top = new QVBoxLayout;
    top->setSpacing(0);
    top->addWidget(&column, 1);
    top->addStretch(0);
    auto *leading = new QHBoxLayout(frame);
    leading->setContentsMargins(0, 0, 0, 0);
    leading->setSpacing(0);
    leading->addLayout(top, 1);
    leading->addStretch(0);
    // The frame takes all the room up to its width; the stretches on both sides centre it.
    auto *centred = new QHBoxLayout(&pane);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->setSpacing(0);
    centred->addStretch(1);
    centred->addWidget(frame, 100);
    centred->addStretch(1);
}

void insetContent(QLayout &layout)
{
    layout.setContentsMargins(inset, inset, inset, inset);
}

} // namespace SettingsColumn

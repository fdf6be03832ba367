#pragma once

// A pop-up list: a combo box whose open list stands beside it and inside the screen's available
// area (PopUpPlacement.h), shows at most as many rows as fit in the kit's tallest pop-up and
// scrolls the rest under a thin scroll bar, as the kit's scroll areas do.
//
// Threads: main thread.

#include <QComboBox>

namespace kit {

class PopUpList : public QComboBox
{
    Q_OBJECT

public:
    explicit PopUpList(QWidget *parent = nullptr);

    void showPopup() override;
};

} // namespace kit

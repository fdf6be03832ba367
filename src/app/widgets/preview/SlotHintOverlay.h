#pragma once

// The hint at the bottom of the player while a placeholder slot is selected in a project that has
// no real media yet: "Drop a clip on this slot in the timeline" in a dark capsule. It follows the
// selection and the project, keeps nothing of its own, and lets every click through to the views
// below it.
//
// Threads: main thread.

#include <QLabel>

class AppState;

// A selected clip that is a placeholder, in a project where every clip is a placeholder or a text.
bool showsSlotHint(const AppState &state);

class SlotHintOverlay : public QLabel
{
    Q_OBJECT

public:
    explicit SlotHintOverlay(AppState &state, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppState &m_state;
};

#pragma once

// One track's header beside its timeline row: a rounded strip with the kind icon and name, the
// toggles for the track's flags, badges for a level or opacity other than 100 %, an inline rename
// field, and the track's menu on a secondary click.
//
// Invariants
// - The header never changes the project itself: each control calls one editor-state command with
//   this track's id, and the header shows whatever the state then holds (the column hands the new
//   track in). A toggle sends the opposite of the flag the header holds at the moment of the
//   click; the lock toggle only unlocks; the transcribing toggle does nothing.
// - A rename is sent at most once: Return or the field losing the focus ends it through
//   commitRename(), which does nothing when no rename is under way. The state trims the name and
//   ignores a blank one. A header whose track went away drops its rename unsent.
// - Controls are made once and reused; a flag change only updates the ones it concerns.
//
// Threads: main thread. The state must outlive the header.

#include "model/project/Track.h"
#include "timeline/scene/TrackHeaderContent.h"

#include <QList>
#include <QWidget>

class AppState;
class HeaderBadge;
class HeaderToggle;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class TrackNameButton;

class TrackHeaderRow : public QWidget
{
    Q_OBJECT

public:
    TrackHeaderRow(AppState &state, const Track &track, QWidget *parent = nullptr);

    const Track &track() const { return m_track; }
    // Takes the track as the project now holds it; an equal track changes nothing.
    void setTrack(const Track &track);
    // Reads the active track, the track panel and the transcription again.
    void followState();

    // Active: this is the state's active track and the track panel shows.
    bool isActive() const { return m_active; }
    bool isHovering() const { return m_hovering; }
    const timeline::TrackHeaderLook &look() const { return m_look; }

    // The rename: "Rename…" starts it from the current name; commitRename() sends the field's text.
    void beginRename();
    void commitRename();
    // Ends a rename without sending it, for a track that is no longer there.
    void abandonRename();
    bool isEditingName() const { return m_editingName; }

    // The controls, for the column's tests and the screenshots.
    TrackNameButton *nameButton() const { return m_nameButton; }
    QLineEdit *nameField() const { return m_nameField; }
    // The toggles shown, left to right.
    QList<HeaderToggle *> toggles() const;
    QList<HeaderBadge *> badges() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *nameColumn();
    void showLook(const timeline::TrackHeaderLook &look);
    void showToggles(const QList<timeline::HeaderToggleLook> &looks);
    void showBadges(const QList<timeline::HeaderBadgeLook> &looks);
    void toggleClicked(timeline::HeaderToggleRole role);
    void activate();
    void setHovering(bool hovering);
    void endRename();

    AppState &m_state;
    Track m_track;
    timeline::HeaderTranscription m_transcription;
    timeline::TrackHeaderLook m_look;
    bool m_active = false;
    bool m_hovering = false;
    bool m_editingName = false;
    QHBoxLayout *m_layout = nullptr;
    TrackNameButton *m_nameButton = nullptr;
    QLineEdit *m_nameField = nullptr;
    QWidget *m_badgeLine = nullptr;
    QList<HeaderBadge *> m_badges;
    QList<HeaderToggle *> m_toggles;
};

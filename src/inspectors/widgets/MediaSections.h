#pragma once

// The clip inspector's content for a media clip (video, photo or audio): the header with the
// title, track badge and deselect button, the poster with the level badge, the lock note, and the
// sections "Details", "Range", "Replace", "Placement" (video tracks), "Level" and "Export".
//
// Built once for a branch and then updated in place by showClip(): texts and values change, rows
// show or hide, and nothing is made or destroyed, so a drag, focus and typed text survive every
// live change. A locked track disables the range and replace buttons and the placement and level
// sections; deselect and export stay usable. Main thread.

#include "inspectors/InspectorRows.h"

#include <QHash>
#include <QWidget>

class AppState;
class ClipPoster;
class DetailRow;
class LevelSection;
class PlacementSection;
class QLabel;
class QPushButton;
class SidebarSection;

class MediaSections : public QWidget
{
    Q_OBJECT

public:
    // `videoTrack` decides whether the placement section exists at all.
    MediaSections(AppState &state, bool videoTrack, QWidget *parent = nullptr);

    void showClip(const InspectedClip &inspected);

    ClipPoster *poster() const { return m_poster; }
    PlacementSection *placement() const { return m_placement; }
    LevelSection *level() const { return m_level; }

private:
    QWidget *header();
    SidebarSection *details();
    SidebarSection *range();
    SidebarSection *replace();
    SidebarSection *exportSection();
    void showPoster(const InspectedClip &inspected, const MediaRows &rows);

    AppState &m_state;
    QUuid m_clipID;
    QLabel *m_title = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_kind = nullptr;
    ClipPoster *m_poster = nullptr;
    QWidget *m_lock = nullptr;
    QLabel *m_lockText = nullptr;
    QHash<QString, DetailRow *> m_details;
    DetailRow *m_plays = nullptr;
    DetailRow *m_of = nullptr;
    QPushButton *m_editRange = nullptr;
    QLabel *m_rangeNote = nullptr;
    QPushButton *m_replace = nullptr;
    PlacementSection *m_placement = nullptr;
    LevelSection *m_level = nullptr;
    QPushButton *m_export = nullptr;
    QLabel *m_exportNote = nullptr;
};

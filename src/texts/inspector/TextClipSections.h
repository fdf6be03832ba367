#pragma once

// The text inspector: what the clip inspector shows while an on-screen text is selected. Under a
// header naming the text and its track and a 150-high preview of its look come the lock banner
// (only on a locked track) and the sections "Text", "Favorites", "Font", "Box", "Shadow",
// "Outline", "Position" and "Details".
//
// Invariants
// - It keeps nothing of the text: every value shown is derived again from the project at each of
//   its changes (inspectedOverlay), and from the text favourite store. Only the words field's draft
//   and focus are its own, and they live as long as this inspector, which shows one clip: another
//   text gets another inspector.
// - Every change goes through the text edits, each a named step; a drag or a run of typing is live
//   edits and one step at its end. Updates from the project never run an edit.
// - On a locked track the words field and the Favorites, Font, Box, Shadow and Position sections
//   are disabled; the header's deselect button and the details stay usable.
// - A focus request for this clip (ViewerState::textFocusClip) gives the words field the focus 0.06 s
//   later, once the newly shown field has settled, and then clears the request. A request that
//   changes meanwhile focuses the field at once and is left for its own text.
//
// Threads: main thread.

#include "model/overlays/TextOverlay.h"
#include "model/project/Clip.h"
#include "model/project/Track.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>

class AppState;
class DetailRow;
class QLabel;
class StyleThumbnail;
class TextFavoritesRow;
class TextLookSections;
class TextPositionSection;
class TextWordsField;

namespace kit {
class ClampedText;
}

class TextClipSections : public QWidget
{
    Q_OBJECT

public:
    static constexpr int previewHeight = 150;
    static constexpr std::chrono::milliseconds focusDelay {60};

    TextClipSections(AppState &state, Clip clip, Track track, QWidget *parent = nullptr);
    ~TextClipSections() override;

    const QUuid &clipID() const { return m_clip.id; }
    // The text as shown now.
    TextOverlay overlay() const;

    TextWordsField *wordsField() const { return m_words; }
    TextFavoritesRow *favorites() const { return m_favorites; }
    TextPositionSection *position() const { return m_position; }
    StyleThumbnail *preview() const { return m_preview; }
    QString title() const;
    QWidget *lockBanner() const { return m_lock; }
    QList<DetailRow *> details() const { return m_details; }

private:
    QWidget *header();
    QWidget *wordsSection();
    QWidget *detailsSection();
    void refresh();
    void serveFocusRequest();
    void focusWords();

    AppState &m_state;
    Clip m_clip;
    Track m_track;
    std::unique_ptr<TextLookSections> m_look;
    kit::ClampedText *m_title = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_kind = nullptr;
    StyleThumbnail *m_preview = nullptr;
    QWidget *m_lock = nullptr;
    QLabel *m_lockText = nullptr;
    TextWordsField *m_words = nullptr;
    TextFavoritesRow *m_favorites = nullptr;
    TextPositionSection *m_position = nullptr;
    QList<QWidget *> m_lockable;
    QList<DetailRow *> m_details;
    QTimer m_focusTimer;
};

#pragma once

// The right-hand pane for the selected clip: a 250-wide scroll area on a dark grey that holds the
// slot sections for a placeholder, the text clip's sections for a text, or the media sections.
//
// Invariants
// - The pane follows the editor fields it reads (project, selection, the asset store through the
//   project, cropMode, thumbnailRevision) and keeps no data of its own beyond the slot drafts.
// - Children are built again only when the branch changes: slot, text, media on a video track or
//   media elsewhere (only the last two differ in sections), or when the selection goes, and for
//   another text, whose sections hold that text's draft and focus. Every other change updates the
//   children in place, so a drag, the focus and typed text survive it.
// - A text's sections come from the factory the pane is given, since the text inspector sits
//   above this library; they follow the editor state themselves. Without a factory a text shows
//   an empty place under the sections' name.
// - Updates never call a command; only the person's actions do, one command each.
// - No clip, or a selection naming a clip the project no longer holds, shows an empty pane.
//
// Threads: main thread.

#include <QScrollArea>
#include <QUuid>

#include <functional>
#include <optional>

class AppState;
struct Clip;
struct Track;
class MediaSections;
class PlaceholderSections;

class ClipInspectorSidebar : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int paneWidth = 250;

    using TextSectionsFactory
        = std::function<QWidget *(AppState &, const Clip &, const Track &, QWidget *parent)>;

    explicit ClipInspectorSidebar(AppState &state, TextSectionsFactory textSections = {},
                                  QWidget *parent = nullptr);

    // The content shown now, or nothing.
    MediaSections *media() const;
    PlaceholderSections *slot() const;
    QWidget *content() const { return m_content; }

private:
    enum class Branch { none, slot, text, videoMedia, otherMedia };

    void refresh();
    Branch wantedBranch() const;
    void build(Branch branch);
    QWidget *textSections(QWidget *page);

    AppState &m_state;
    TextSectionsFactory m_textSections;
    Branch m_branch = Branch::none;
    // The text whose sections are shown.
    QUuid m_text;
    QWidget *m_content = nullptr;
};

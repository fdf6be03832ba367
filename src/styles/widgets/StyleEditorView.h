#pragma once

// The editor of one caption style or one text favourite: on the left a live 9:16 preview of the
// style on a sample caption or text under the viewer's safe-area guides (StylePreviewPane.h), on
// the right a form of five groups, the name and default, Text, Background, Shadow and Outline
// (StyleEditorForm.h), which scrolls up and down only.
//
// Invariants
// - Every control writes through the style binding at once, a slider on every step of a drag;
//   there is no apply and no undo step. The binding the styles window hands in writes into the
//   store, whose 0.3 s rule keeps a drag from writing the file on every step.
// - The editor keeps no copy of the style: it shows what the binding reads, again whenever the
//   store's styles or default change, whoever changed them.
// - The preview's placement is the editor's own and never reaches the style or the store.
// - When the edited style leaves the store while the editor shows it, the editor keeps showing
//   its last values, disabled, and writes nothing more: a write would bring the style back.
//
// Threads: main thread. The store outlives the view.

#include "Binding.h"
#include "model/overlays/CaptionPlacement.h"
#include "model/overlays/CaptionStyle.h"

#include <QUuid>
#include <QWidget>

class QScrollArea;
class StyleEditorForm;
class StylePreviewPane;
class StyleStore;

// Refreshes itself on the store's stylesChanged and defaultStyleIDChanged.
class StyleEditorView : public QWidget
{
    Q_OBJECT

public:
    StyleEditorView(StyleStore &styles, Binding<CaptionStyle> style, bool forText,
                    CaptionPlacement previewPlacement, QWidget *parent = nullptr);

    // False once the edited style has left the store.
    bool isEditing() const { return m_editing; }
    StylePreviewPane *preview() const { return m_preview; }
    StyleEditorForm *form() const { return m_form; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    bool storeHoldsStyle() const;

    StyleStore &m_styles;
    Binding<CaptionStyle> m_style;
    QUuid m_id;
    // Whether the store held the style when the editor was made: only a style it held can leave it.
    bool m_tracked = false;
    bool m_editing = true;
    StylePreviewPane *m_preview = nullptr;
    StyleEditorForm *m_form = nullptr;
    QScrollArea *m_scroll = nullptr;
};

/*
 * Places a preview beside a scrolling form and refreshes both on the store's signals. An edit runs
 * from a form control through the guarded binding into m_style; when the store then reports a
 * change, refresh() reads the style again. The id taken at construction identifies the style in
 * the store, and once a tracked style is gone the view stays disabled for good.
 */
#include "StyleEditorView.h"

#include "StyleEditorForm.h"
#include "StylePreviewPane.h"
#include "kit/widgets/theme/ScrollAreas.h"
#include "styles/StyleStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>

namespace {

constexpr int previewMinimum = 340, previewMaximum = 560, formMinimum = 400;

} // namespace

// The initialisers depend on the order of the members: m_id is read from m_style, and
// storeHoldsStyle() needs m_styles and m_id.
StyleEditorView::StyleEditorView(StyleStore &styles, Binding<CaptionStyle> style, bool forText,
                                 CaptionPlacement previewPlacement, QWidget *parent)
    : QWidget(parent)
    , m_styles(styles)
    , m_style(std::move(style))
    , m_id(m_style.get().id)
    , m_tracked(storeHoldsStyle())
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_preview = new StylePreviewPane(forText, previewPlacement, this);
    m_preview->setMinimumWidth(previewMinimum);
    m_preview->setMaximumWidth(previewMaximum);
    layout->addWidget(m_preview, 1);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    layout->addWidget(divider);

    // Writes stop once the style has left the store, so the form never brings it back.
    const Binding<CaptionStyle> guarded {[this] { return m_style.get(); },
                                         [this](const CaptionStyle &next) {
                                             // Tested on each write, since refresh() can clear
                                             // m_editing long after the binding was made.
                                             if (m_editing)
                                                 m_style.set(next);
                                         }};
    // Needs no parent here, as setWidget() hands the form to the scroll area, which then owns it.
    m_form = new StyleEditorForm(styles, guarded, forText);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_form);
    // Fits the form to the viewport's width, which matters because there is no horizontal bar to
    // reach a part that sticks out.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kit::useThinScrollBars(*m_scroll);
    m_scroll->setMinimumWidth(formMinimum);
    layout->addWidget(m_scroll, 1);

    connect(&styles, &StyleStore::stylesChanged, this, &StyleEditorView::refresh);
    connect(&styles, &StyleStore::defaultStyleIDChanged, this, &StyleEditorView::refresh);
    // The form has filled itself in its constructor; the preview gets its first style here.
    m_preview->setStyle(m_style.get());
}

void StyleEditorView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The scroll area shows its bar as its small size before showing needed it and hides it a
    // turn later; laying its bars out again now makes the first frame the settled one.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool StyleEditorView::storeHoldsStyle() const
{
    const QList<CaptionStyle> &styles = m_styles.styles();
    return std::any_of(styles.begin(), styles.end(),
                       [this](const CaptionStyle &style) { return style.id == m_id; });
}

void StyleEditorView::refresh()
{
    if (!m_editing)
        return;
    if (m_tracked && !storeHoldsStyle()) {
        // Cleared before the form is disabled, so a write set off by the disabling would already
        // be dropped. The return then skips both updates, which leaves the last values on screen.
        m_editing = false;
        m_form->setEnabled(false);
        return;
    }
    m_form->refresh();
    m_preview->setStyle(m_style.get());
}
